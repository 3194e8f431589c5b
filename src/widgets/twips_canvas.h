#pragma once

#include <QRect>
#include <QWidget>

class QPainter;
#include <vector>

namespace velto::ui {

constexpr double TwipsPerPixel = 15.0;

// A surface laid out in twips: children keep their place and size in twips
// and are scaled with the surface, fonts included, so the panel can be
// enlarged and stays crisp. The layout keeps its aspect: where the surface
// is wider or taller than that, it stands in the middle.
class TwipsCanvas : public QWidget {
public:
    TwipsCanvas(int widthTwips, int heightTwips, QWidget* parent = nullptr);

    // Places a child at a rectangle in twips; its font is scaled from fontPixels at 100 %.
    void place(QWidget* child, QRect twips, double fontPixels = 11);
    void moveTwips(QWidget* child, QPoint topLeftTwips);
    // Pixels per twip now.
    double scale() const;
    // Where the layout's top left corner stands, in pixels.
    QPointF origin() const;
    // A point of the surface in twips of the layout.
    QPointF toTwips(QPointF pixels) const { return (pixels - origin()) / scale(); }
    // Sets the painter to draw in twips of the layout.
    void paintInTwips(QPainter& p) const;
    QSize logicalSize() const { return logical_; }
    // A new size of the layout, in twips (the panel grows to hold what opens below it): every child
    // keeps its place in twips and is laid out again at the scale the surface now gives.
    void setLogicalSize(QSize twips);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        QRect twips;
        double fontPixels;
    };
    void apply(const Placed& placed) const;

    QSize logical_;
    std::vector<Placed> placed_;
};

}  // namespace velto::ui
