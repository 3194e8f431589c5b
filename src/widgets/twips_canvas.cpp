/*
 * Maps a layout in twips onto a widget of any size through one scale and one origin. Painting and
 * child placement use the same pair, so what is drawn and what is placed stay aligned. Each
 * child's rectangle is remembered in twips, and its pixels are worked out afresh from that on
 * every resize, so rounding errors do not add up.
 */
#include "widgets/twips_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velto::ui {

TwipsCanvas::TwipsCanvas(int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), logical_(widthTwips, heightTwips) {}

QSize TwipsCanvas::sizeHint() const {
    return QSize(int(std::lround(logical_.width() / TwipsPerPixel)),
                 int(std::lround(logical_.height() / TwipsPerPixel)));
}

double TwipsCanvas::scale() const {
    // The tighter direction decides. A layout of 3000 by 1500 twips on 400 by 100 pixels gets
    // 100/1500, which is 100 %, and is 200 pixels wide, so origin() puts it at x = 100.
    return std::min(width() / double(logical_.width()), height() / double(logical_.height()));
}

QPointF TwipsCanvas::origin() const {
    const double s = scale();
    return {(width() - logical_.width() * s) / 2, (height() - logical_.height() * s) / 2};
}

void TwipsCanvas::paintInTwips(QPainter& p) const {
    // The origin is in pixels, so it must be applied before the scaling.
    p.translate(origin());
    p.scale(scale(), scale());
}

void TwipsCanvas::setLogicalSize(QSize twips) {
    if (twips == logical_) return;
    logical_ = twips;
    for (const auto& placed : placed_) apply(placed);
    updateGeometry();
    update();
}

void TwipsCanvas::place(QWidget* child, QRect twips, double fontPixels) {
    child->setParent(this);
    placed_.push_back({child, twips, fontPixels});
    apply(placed_.back());
}

void TwipsCanvas::moveTwips(QWidget* child, QPoint topLeftTwips) {
    for (auto& placed : placed_)
        if (placed.widget == child) {
            placed.twips.moveTopLeft(topLeftTwips);
            apply(placed);
        }
}

void TwipsCanvas::apply(const Placed& placed) const {
    const double s = scale();
    const QPointF at = origin();
    const QRect& r = placed.twips;
    placed.widget->setGeometry(int(std::lround(at.x() + r.x() * s)), int(std::lround(at.y() + r.y() * s)),
                               std::max(1, int(std::lround(r.width() * s))),
                               std::max(1, int(std::lround(r.height() * s))));
    QFont font = placed.widget->font();
    // At 100 % the scale is 1/15, so the product gives back fontPixels; text does not go below 6
    // pixels.
    font.setPixelSize(std::max(6, int(std::lround(placed.fontPixels * s * TwipsPerPixel))));
    placed.widget->setFont(font);
}

void TwipsCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const auto& placed : placed_) apply(placed);
}

}  // namespace velto::ui
