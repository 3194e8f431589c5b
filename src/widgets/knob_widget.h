#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "controls/controls.h"

namespace velto::ui {

// A painted rotary knob bound to a knob model. Dragging up or to the right,
// the wheel and the arrow keys turn it clockwise; Shift turns it finely. A
// button press reaches the model's onMouseDown. The value shows while it turns.
class KnobWidget : public QWidget {
public:
    explicit KnobWidget(KnobControl& model, QWidget* parent = nullptr);
    KnobControl& model() { return model_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int clockwiseSteps);
    void showValue();
    bool valueShowing() const;

    KnobControl& model_;
    bool dragging_ = false;
    QPointF dragStart_;
    double travelAtStart_ = 0;
    QElapsedTimer lastTurn_;
    int wheelTurn_ = 0;  // wheel movement not yet a whole notch, from fine-step wheels
};

}  // namespace velto::ui
