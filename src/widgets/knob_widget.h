#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/controls.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// A painted rotary knob bound to a knob model. Dragging up or to the right,
// the wheel and the arrow keys turn it clockwise; Shift turns it finely;
// Home and End go to its counter-clockwise and clockwise ends; a double
// click, or Enter, opens a box over it to type its value in. A button press
// reaches the model's onMouseDown. The model hears each gesture begin and end:
// a press to its release, or a run of wheel and key turns that goes on while
// each follows the last within RunGapMs. Its value reads on a line under the
// disc, and in its tooltip and to assistive technology, as a musician reads it;
// disabled, the knob is dimmed.
class KnobWidget : public QWidget {
    Q_OBJECT

public:
    using ValueText = std::function<QString(int value)>;

    explicit KnobWidget(KnobControl& model, QWidget* parent = nullptr);
    KnobControl& model() { return model_; }

    // The name assistive technology reads, and how the value reads in the
    // tooltip and to assistive technology; no valueText reads the plain number.
    void describe(const QString& name, ValueText valueText = {});
    QString valueText() const;
    // Sets the value as a turn by the user does: the model takes it, the value shows.
    void turnTo(double value);
    // The box to type the value in, over the knob's value: Enter sets the value
    // typed, Escape or leaving the box keeps the value as it was.
    void typeValue();
    QWidget* valueEntry() const { return entry_; }

    // A context menu of `items` (a right click, the context-menu key, or
    // assistive technology's show-menu action), `opening` run first so the
    // items know the knob; each item is an accessible action of the knob too.
    void setContextItems(std::vector<MenuItem*> items, std::function<void()> opening);
    const std::vector<MenuItem*>& contextItems() const { return contextItems_; }
    // The item as its menu entry does; false when there is none by that caption, or it is disabled.
    bool runContextItem(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static constexpr int RunGapMs = 500;
    void beginGesture();
    void endGesture();
    // A wheel or key turn: begins a run, or keeps the open one going.
    void continueRun();

    void step(int clockwiseSteps);
    // The line under the disc where the value reads, and the square above it.
    QRectF valueLine() const;
    double discSide() const;
    // The model moved: repaint, and tell the tooltip and assistive technology.
    void followValue();

    KnobControl& model_;
    ValueText valueText_;
    bool dragging_ = false;
    QPointF dragStart_;
    double travelAtStart_ = 0;
    int wheelTurn_ = 0;  // wheel movement not yet a whole notch, from fine-step wheels
    bool inGesture_ = false;
    QTimer runEnd_;            // ends a run of wheel and key turns
    QPointer<QWidget> entry_;  // the open value box, if any
    std::vector<MenuItem*> contextItems_;
    std::function<void()> opening_;
};

// Places `knob` on `canvas`: its disc `size` twips across, centred on
// `centreX` from `top`, with its value under it on a line `width` twips wide.
void placeKnob(TwipsCanvas& canvas, KnobWidget* knob, int centreX, int top, int size, int width);

}  // namespace velto::ui
