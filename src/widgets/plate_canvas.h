#pragma once

#include <QPainter>

#include "widgets/twips_canvas.h"

namespace velto::ui {

// A canvas on a plate of its own: it paints the plate, square or rounded,
// then what the subclass prints on it, in its twips.
class PlateCanvas : public TwipsCanvas {
public:
    PlateCanvas(int widthTwips, int heightTwips, bool rounded = false, QWidget* parent = nullptr);

protected:
    virtual void paintPrinting(QPainter&) {}
    void paintEvent(QPaintEvent* event) final;
    QRectF all() const { return {QPointF(0, 0), QSizeF(logicalSize())}; }

private:
    bool rounded_;
};

}  // namespace velto::ui
