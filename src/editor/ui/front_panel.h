#pragma once

#include <QFont>
#include <QPixmap>

#include "shell/frm_velto.h"
#include "shell/ui/twips_canvas.h"

class QPainter;
class QStyle;

namespace velto::ui {

// The printed look of the panel, shared by every surface drawn on it. All
// sizes are in twips; a painter scaled to its canvas draws them.
namespace look {

constexpr double Px = TwipsPerPixel;  // one pixel of the panel at 100 %

QFont printFont(double pixels, bool bold = false);
// Dark brushed metal over the whole rectangle.
void metal(QPainter& p, const QRectF& area);
// A thin outlined frame with its title printed across the top edge; no title leaves the edge whole.
void sectionFrame(QPainter& p, const QRectF& frame, const QString& title);
// A small caps label centred in the rectangle.
void label(QPainter& p, const QRectF& box, const QString& text, double pixels = 9);
// The style of the panel's controls: indicators that grow with the font.
QStyle* controlStyle();

}  // namespace look

// A panel's place and size in twips.
QRect twipsRect(const Panel& panel);

// The front panel `SynthPanel`: the painted artwork of every section, the
// voice controls and the shell controls of the programmer section on it, and
// the pictures and frames that pop up over it. Pointer moves over the bare
// panel go to the envelope pop-up rule.
class FrontPanel : public TwipsCanvas {
public:
    explicit FrontPanel(frmVelto& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void placeKnobs(TwipsCanvas* pitchEg, TwipsCanvas* scaling);
    void placeVoiceControls();
    void placeProgrammer();
    void placePictures();
    void paintArtwork(QPainter& p) const;

    frmVelto& form_;
    QPixmap artwork_;  // the printed panel at the present size; only resizing redraws it
};

}  // namespace velto::ui
