#pragma once

#include <QFont>
#include <QPixmap>

#include "shell/velto_window.h"
#include "widgets/look.h"
#include "widgets/twips_canvas.h"

class QPainter;
class QStyle;

namespace velto::ui {


// The front panel `SynthPanel`: the painted artwork of every section, the
// voice controls and the shell controls of the programmer section on it, and
// the pictures and frames that pop up over it. Pointer moves over the bare
// panel go to the envelope pop-up rule.
class FrontPanel : public TwipsCanvas {
public:
    explicit FrontPanel(VeltoWindow& form, QWidget* parent = nullptr);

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

    VeltoWindow& form_;
    QPixmap artwork_;  // the printed panel at the present size; only resizing redraws it
};

}  // namespace velto::ui
