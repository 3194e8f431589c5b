/*
 * Paints the plate first, then hands the same painter, already scaled to twips and antialiased, to
 * the subclass, whose printing therefore lies over the metal.
 */
#include "widgets/plate_canvas.h"

#include "widgets/look.h"

namespace velto::ui {

PlateCanvas::PlateCanvas(int widthTwips, int heightTwips, bool rounded, QWidget* parent)
    : TwipsCanvas(widthTwips, heightTwips, parent), rounded_(rounded) {}

void PlateCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInTwips(p);
    look::plate(p, all(), rounded_);
    paintPrinting(p);
}

}  // namespace velto::ui
