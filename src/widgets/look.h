#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QString>

#include "widgets/twips_canvas.h"

class QPainter;
class QStyle;

namespace velto::ui {

// The printed look of the panel, shared by every surface drawn on it. All
// sizes are in twips; a painter scaled to its canvas draws them.
namespace look {

constexpr double Px = TwipsPerPixel;  // one pixel of the panel at 100 %

inline const QColor FrameColour{196, 198, 204, 120};
inline const QColor TitleColour{238, 238, 240};
inline const QColor LabelColour{200, 201, 206};
inline const QColor AmberColour{232, 160, 48};      // lit indicators, the knob's scale, readouts
inline const QColor KeyBedColour{12, 12, 14};       // behind the keys of a keyboard picture
inline const QColor TraceColour{255, 0, 0};         // envelope traces and break-point markers
inline const QColor SetupPanelColour{24, 24, 30};   // the MIDI SETUP panel
inline const QColor DimLabelColour{120, 121, 126};  // captions of controls not in use

// The brushed metal: a shade from top to bottom, white streaks over it up to
// GrainAlpha, and a section frame's faint wash of white.
inline const QColor MetalTopColour{46, 47, 51};
inline const QColor MetalBottomColour{27, 28, 31};
constexpr int GrainAlpha = 15, FrameWashAlpha = 7;
// The lightest the panel gets behind printed text: the metal's top under its
// brightest streak, inside a frame.
QColor lightestMetal();

// Printed text, in pixels at 100 %: captions are 9 pt at 96 dots an inch;
// a knob's value reads smaller, in amber.
constexpr double CaptionPixels = 12, TitlePixels = 12, ValuePixels = 10;
constexpr int CaptionStretch = 75;  // condensed, so captions keep to their knobs

// Drop-down lists in black with white text, their pop-ups too.
constexpr const char* BlackListSheet =
    "QComboBox { background: black; color: white; } "
    "QComboBox QAbstractItemView { background: black; color: white; selection-background-color: #8a5a14; }";

// The panel's amber readouts in a black box, and the lit display's text on it.
constexpr const char* ReadoutSheet = "QLabel { background: #060606; color: #ffb040; border: 1px solid #5a5b60; }";
constexpr const char* LcdSheet = "QLabel, QLineEdit { background: transparent; color: #ffb040; border: none; }";

// The panel's dark look for widgets: lists, boxes, buttons, tooltips, and
// windows of their own.
QPalette darkPalette(QPalette base);
QFont printFont(double pixels, bool bold = false);
// The captions' font, for painting in twips.
QFont captionFont();
// The colours of captions that are labels of their own: the printed ones, dim when disabled. A
// palette, not a style sheet, which would cost every such label a style of its own.
void setCaptionColours(QWidget& label);
// An LED, round or square, shaded from its centre (or from its upper left,
// where `shine` says so) through `middle` to `edge`, in a dark rim. Each size
// and colour is drawn once and copied after: step lights blink many times a second.
struct Led {
    QColor centre, middle, edge;
    bool round = true;
    bool shine = false;
    bool operator==(const Led&) const = default;
};
void drawLed(QPainter& p, const QRectF& rect, const Led& led);
// Dark brushed metal over the whole rectangle.
void metal(QPainter& p, const QRectF& area);
// A panel's plate: metal edged by a thin light line, square or with rounded corners.
void plate(QPainter& p, const QRectF& area, bool rounded = false);
// A thin outlined frame with its title printed across the top edge; no title leaves the edge whole.
void sectionFrame(QPainter& p, const QRectF& frame, const QString& title);
// A plate's own title, printed left in the box, larger than a section's.
void plateTitle(QPainter& p, const QRectF& box, const QString& title);
// Where sectionFrame prints the title of `frame`.
QRectF sectionTitleBox(const QRectF& frame, const QString& title);
// A caption centred in the rectangle.
void label(QPainter& p, const QRectF& box, const QString& text);
// The style of the panel's controls: indicators that grow with the font.
QStyle* controlStyle();

}  // namespace look

}  // namespace velto::ui
