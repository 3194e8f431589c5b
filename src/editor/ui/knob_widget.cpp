/*
 * Draws a KnobControl as a round knob and lets the mouse, wheel and keys turn it. The value lives
 * in the model: input handlers write to it, and its observer asks for a repaint that reads travel
 * and value back. A left press records the pointer and the travel, and moves are measured from
 * those until release. The number appears over the knob during a drag and for a while after
 * showValue(), which starts the clock that valueShowing() reads.
 */
#include "editor/ui/knob_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velto::ui {

namespace {

// Travel 0 points to 225 degrees at the lower left, 0.5 to 90 at the top, and 1 to -45 at the
// lower right.
constexpr double StartAngle = 225.0;  // degrees, counter-clockwise end (Qt: 0 at 3 o'clock)
constexpr double Sweep = 270.0;
constexpr int ValueShowMs = 900;

QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double r = degrees * M_PI / 180.0;
    // Screen y grows downward, so the sine is negated to make 90 degrees point up.
    return centre + QPointF(radius * std::cos(r), -radius * std::sin(r));
}

}  // namespace

KnobWidget::KnobWidget(KnobControl& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeVerCursor);
    // The model keeps the observer, which may outlive this widget; the guarded pointer then reads
    // null.
    QPointer<KnobWidget> self(this);
    model_.observe([self] {
        if (self) self->update();
    });
}

void KnobWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double outer = side / 2.0 - 1.0;
    const double body = outer * 0.72;

    // Scale: a ring of ticks along the travel, lit up to the value.
    const double angle = StartAngle - Sweep * model_.travel();
    QPen tick(QColor(90, 90, 96), std::max(1.0, side / 28.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i <= 10; ++i) {
        const double a = StartAngle - Sweep * i / 10.0;
        // The small margin keeps a tick lit when rounding puts it just below the pointer's angle.
        // At travel 0.5 the tick at 90 degrees is lit and the next, at 63, is dark.
        tick.setColor(a >= angle - 0.01 ? QColor(232, 160, 48) : QColor(80, 80, 86));
        p.setPen(tick);
        p.drawLine(onCircle(centre, outer * 0.86, a), onCircle(centre, outer, a));
    }

    // Body, in the chosen style.
    const QRectF disc(centre.x() - body, centre.y() - body, 2 * body, 2 * body);
    QRadialGradient shade(centre + QPointF(-body * 0.35, -body * 0.35), body * 1.6);
    switch (model_.style()) {
        case KnobControl::Raised:
            shade.setColorAt(0, QColor(120, 120, 128));
            shade.setColorAt(1, QColor(22, 22, 26));
            break;
        case KnobControl::Lowered:
            // Moves the gradient's centre of light from the upper left to the lower right, so the
            // disc looks pressed in.
            shade.setFocalPoint(centre + QPointF(body * 0.35, body * 0.35));
            shade.setColorAt(0, QColor(70, 70, 76));
            shade.setColorAt(1, QColor(14, 14, 16));
            break;
        default:
            shade.setColorAt(0, QColor(64, 64, 70));
            shade.setColorAt(1, QColor(34, 34, 38));
            break;
    }
    p.setPen(QPen(QColor(12, 12, 14), std::max(1.0, side / 32.0)));
    p.setBrush(shade);
    p.drawEllipse(disc);
    // Textured takes its shade from the default case; its 36 ridges, one every 10 degrees, come
    // after the disc, whose fill would cover them.
    if (model_.style() == KnobControl::Textured) {
        p.setPen(QPen(QColor(110, 110, 118), std::max(0.6, side / 60.0)));
        for (int i = 0; i < 36; ++i)
            p.drawLine(onCircle(centre, body * 0.82, i * 10.0), onCircle(centre, body * 0.98, i * 10.0));
    }
    if (model_.style() == KnobControl::Lowered) {
        p.setPen(QPen(QColor(150, 150, 160, 120), std::max(1.0, side / 40.0)));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: from the lower right, counter-clockwise
        // over the top right to the upper left.
        p.drawArc(disc.adjusted(1, 1, -1, -1), -45 * 16, 180 * 16);
    }

    // Pointer.
    p.setPen(QPen(QColor(245, 245, 245), std::max(1.5, side / 14.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onCircle(centre, body * 0.25, angle), onCircle(centre, body * 0.9, angle));

    if (hasFocus()) {
        p.setPen(QPen(QColor(232, 160, 48, 140), 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc.adjusted(-2, -2, 2, 2));
    }

    if (valueShowing()) {
        const QString text = QString::number(model_.value());
        QFont f = font();
        f.setPixelSize(std::max(8, int(side / 3.2)));
        f.setBold(true);
        p.setFont(f);
        // The text's bounding rectangle is placed relative to its baseline, so just its size is
        // used and the box is centred anew.
        const QRectF box = QRectF(p.fontMetrics().boundingRect(text)).adjusted(-3, -1, 3, 1);
        QRectF placed(0, 0, box.width(), box.height());
        placed.moveCenter(centre);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 200));
        p.drawRoundedRect(placed, 3, 3);
        p.setPen(QColor(255, 200, 80));
        p.drawText(placed, Qt::AlignCenter, text);
    }
}

// Before the first turn the timer is not valid, and its elapsed time must not be read.
bool KnobWidget::valueShowing() const { return dragging_ || (lastTurn_.isValid() && lastTurn_.elapsed() < ValueShowMs); }

void KnobWidget::showValue() {
    lastTurn_.start();
    update();
    QPointer<KnobWidget> self(this);
    // Fires a little after the limit, so the repaint finds the time over and drops the number.
    // After turns at 0 and 500 ms, the first timer still finds it showing at 920 and the second
    // clears it at 1420.
    QTimer::singleShot(ValueShowMs + 20, this, [self] {
        if (self) self->update();
    });
}

void KnobWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragStart_ = event->position();
        // Kept with the press position, because each move computes the travel from this start, not
        // from the last move.
        travelAtStart_ = model_.travel();
        model_.mouseDown(1);
    } else if (event->button() == Qt::RightButton) {
        model_.mouseDown(2);
        showValue();
    }
}

void KnobWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // The full travel takes eight knob heights of pointer movement, at any
    // screen scale; Shift makes it ten times finer.
    const QPointF moved = event->position() - dragStart_;
    // A knob 48 pixels high needs 384 pixels for the full travel, or 3840 with Shift; knobs below
    // 16 count as 16.
    double span = 8.0 * std::max(16, height());
    if (event->modifiers() & Qt::ShiftModifier) span *= 10.0;
    // Moving right or up adds travel; up is negative y, hence the minus.
    model_.setTravel(travelAtStart_ + (moved.x() - moved.y()) / span);
    update();
}

void KnobWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    // Starts the display time anew, so the number stays for a moment after the drag.
    showValue();
}

void KnobWidget::step(int clockwiseSteps) {
    // Some knobs may run downward, with max() below min(); a clockwise step then lowers the value,
    // still moving toward max().
    const int direction = model_.max() >= model_.min() ? 1 : -1;
    model_.setValue(model_.value() + direction * clockwiseSteps);
    showValue();
}

void KnobWidget::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units: 240 gives two steps, while 60 divides to 0 and turns nothing.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    step(notches);
    event->accept();
}

void KnobWidget::keyPressEvent(QKeyEvent* event) {
    const int range = std::abs(model_.max() - model_.min());
    // A page is a tenth of the range but at least one step: 127 gives 12, and 5 gives 1.
    const int page = std::max(1, range / 10);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right: step(1); break;
        case Qt::Key_Down:
        case Qt::Key_Left: step(-1); break;
        case Qt::Key_PageUp: step(page); break;
        case Qt::Key_PageDown: step(-page); break;
        // Keys the knob does not use go to the base class, which lets them pass on to the parent.
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace velto::ui
