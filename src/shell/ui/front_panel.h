#pragma once

#include <QFont>
#include <QPixmap>

#include "shell/velto_window.h"
#include "widgets/look.h"
#include "widgets/twips_canvas.h"

class QPainter;
class QStyle;

namespace velto::ui {

// The front panel `SynthPanel`: it composes the blocks each subsystem places
// on it and prints (voice, programmer, COMPARE, effects, keyboard and
// sequencer strip), adds the shell's own GLIDE, POLY/MONO and value readout,
// and keeps the printed artwork at the present size. Pointer moves over the
// bare panel go to the envelope pop-up rule.
class FrontPanel : public TwipsCanvas {
public:
    explicit FrontPanel(VeltoWindow& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void placeSystemControls();
    void paintArtwork(QPainter& p) const;

    VeltoWindow& form_;
    QPixmap artwork_;      // the printed panel at the present size; only resizing redraws it
    QSize artworkLayout_;  // the layout's size in twips it was printed for: it grows with the sequencer panel
};

}  // namespace velto::ui
