#pragma once

#include <QWidget>

#include "explore/explore.h"

namespace velto::ui {

// The square morph pad: the edited voice at corner A (top left), the three
// chosen voices at B, C and D. A drag is one gesture; the arrow keys move
// the point a twentieth of the way, each press a step. Assistive technology
// sees the pad's two axes as sliders, each with actions to move it.
class MorphPadView : public QWidget {
    Q_OBJECT

public:
    static constexpr double KeyStep = 0.05;

    explicit MorphPadView(Explore& explore);
    Explore& explore() { return explore_; }
    // One press of a key along an axis (0 across, 1 down), `by` steps.
    void nudge(int axis, int by);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF square() const;
    void moveTo(QPointF at);

    Explore& explore_;
    bool dragging_ = false;
};

}  // namespace velto::ui
