#pragma once

#include <QPainter>
#include <QPixmap>

#include "sequencer/play.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// The sequencer panel `SeqPanel`: the SEQUENCER frame with the step
// sliders, their gate rows and the loop-point row, and the ARPEGGIATOR frame
// with the mode switch and the arpeggiator's controls.
class SeqPanelView : public TwipsCanvas {
public:
    explicit SeqPanelView(Play& play, QWidget* parent = nullptr);
    // Paints the print under one of the panel's controls, for a control that
    // paints opaque.
    void paintPrintUnder(QPainter& p, const QWidget& control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeSteps();
    void placeSequencerButtons();
    void placeArpeggiator();
    const QPixmap& print();
    // Draws the print's `part` (in the panel's pixels) at `at` on the painter.
    void drawPrintPart(QPainter& p, const QRect& part, QPoint at);
    void paintPrint(QPainter& p);

    Play& play_;
    // The panel's print, drawn again only when its size or a note name
    // changes.
    QPixmap print_;
};

// Puts the play views on the window's canvas: the sequencer panel at its
// place, shown and hidden with its model; the keyboard picture's pointer
// area; RATE and the ARP/SEQ button on the strip.
void placePlayViews(TwipsCanvas& window, Play& play);
// Prints the strip's RATE block on the window, in its twips.
void paintPlayArtwork(QPainter& p);

}  // namespace velto::ui
