/*
 * Shows one model value as a painted knob and turns pointer, wheel, key, typed and assistive input
 * into changes to it. A drag writes travel straight to the model, while the other inputs go
 * through turnTo. The model's observer then leads back to followValue, which repaints and
 * refreshes the tooltip, so the widget keeps no copy of the value. The flags dragging_ and
 * inGesture_ and the timer runEnd_ together decide when the model hears a gesture begin and end,
 * and a change to one input path must keep those calls paired.
 */
#include "widgets/knob_widget.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "widgets/bind.h"
#include "widgets/knob_accessibility.h"
#include "widgets/look.h"
#include "widgets/panel_rows.h"

namespace velto::ui {

namespace {

constexpr double StartAngle = 225.0;  // degrees, counter-clockwise end (Qt: 0 at 3 o'clock)
// Travel 0 points to 225 degrees, 0.5 to 225 - 135 = 90, straight up, and 1 to -45, at the lower
// right.
constexpr double Sweep = 270.0;
constexpr double DimOpacity = 0.35;  // a disabled knob

// The value box: Enter hands the number typed on, Escape and leaving close it.
class ValueEntry : public QLineEdit {
public:
    // `take` runs before the box closes. typeValue gives the box a validator, so the number handed
    // on lies within the model's range.
    ValueEntry(const QString& text, QWidget* parent, std::function<void(int)> take)
        : QLineEdit(text, parent), take_(std::move(take)) {
        connect(this, &QLineEdit::returnPressed, this, [this] {
            if (hasAcceptableInput()) take_(this->text().toInt());
            finish();
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Returning early leaves the event accepted, so Escape does not travel on to the knob or
        // the window around it.
        if (event->key() == Qt::Key_Escape) return finish();
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        finish();
    }

private:
    void finish() {
        // Hiding a focused box makes it lose focus, which calls finish again from focusOutEvent;
        // the flag, set before hide, stops that second pass.
        if (done_) return;
        done_ = true;
        hide();
        if (parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);
        // Deferred, because finish runs inside the box's own event handlers and signal, which
        // still use the object after it returns.
        deleteLater();
    }
    std::function<void(int)> take_;
    bool done_ = false;
};

// Screen y grows downwards, so the sine is subtracted: at 90 degrees and radius 10 the point lies
// 10 above the centre.
QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double r = degrees * M_PI / 180.0;
    return centre + QPointF(radius * std::cos(r), -radius * std::sin(r));
}

}  // namespace

KnobWidget::KnobWidget(KnobControl& model, QWidget* parent) : QWidget(parent), model_(model) {
    installKnobAccessibility();
    QFont condensed = font();
    condensed.setStretch(look::CaptionStretch);
    setFont(condensed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeVerCursor);
    // Nothing here takes the observer back when the widget is destroyed, so it holds a guarded
    // pointer and does nothing once the knob is gone.
    QPointer<KnobWidget> self(this);
    model_.observe([self] {
        if (self) self->followValue();
    });
    setToolTip(valueText());
    runEnd_.setSingleShot(true);
    runEnd_.setInterval(RunGapMs);
    connect(&runEnd_, &QTimer::timeout, this, [this] { endGesture(); });
}

void KnobWidget::beginGesture() {
    endGesture();  // a run still open ends where a new gesture begins
    inGesture_ = true;
    model_.beginGesture();
}

// Reached from the timer, a release, a loss of focus and the start of another gesture, so it must
// bear repeated calls: inGesture_ lets one end through for each begin.
void KnobWidget::endGesture() {
    runEnd_.stop();
    if (!inGesture_) return;
    inGesture_ = false;
    model_.endGesture();
}

// An active timer means a run is open. Turns at 0, 300 and 700 ms share one gesture, which ends at
// 1200 ms; a turn at 1300 ms begins another. The timer starts last because beginGesture stops it
// by way of endGesture.
void KnobWidget::continueRun() {
    if (dragging_) return;  // the press's own gesture goes on
    if (!runEnd_.isActive()) beginGesture();
    runEnd_.start();
}

void KnobWidget::focusOutEvent(QFocusEvent* event) {
    // A run of turns ends at once when the focus goes, without waiting for the timer; a drag keeps
    // its gesture until the release.
    if (!dragging_) endGesture();
    QWidget::focusOutEvent(event);
}

void KnobWidget::describe(const QString& name, ValueText valueText) {
    setAccessibleName(name);
    valueText_ = std::move(valueText);
    // The parameter hides the method of the same name, hence `this->`.
    setToolTip(this->valueText());
    update();  // the value under the disc reads the new way
}

QString KnobWidget::valueText() const {
    return valueText_ ? valueText_(model_.value()) : QString::number(model_.value());
}

// Runs for a change from any source, not just this widget's input. The accessibility event is
// built only while assistive technology is listening.
void KnobWidget::followValue() {
    update();
    setToolTip(valueText());
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, model_.value());
        QAccessible::updateAccessibility(&event);
    }
}

void KnobWidget::turnTo(double value) {
    // Before the value is set, so that the model hears the change inside a gesture.
    continueRun();
    model_.setValue(value);
}

void KnobWidget::typeValue() {
    // A closing box still counts as open until its deferred deletion clears entry_, so two boxes
    // cannot overlap.
    if (entry_) return;
    // The ordered ends, not min and max: a reversed knob has its min above its max, and the
    // validator needs the smaller bound first.
    const int lowest = model_.lowest(), highest = model_.highest();
    auto* entry = new ValueEntry(QString::number(model_.value()), this, [this](int value) { turnTo(value); });
    entry->setValidator(new QIntValidator(lowest, highest, entry));
    entry->setAccessibleName(accessibleName() + " value");
    entry->setToolTip(QString("%1 to %2").arg(lowest).arg(highest));
    entry->setAlignment(Qt::AlignCenter);
    entry->setStyleSheet("QLineEdit { background: #060606; color: #ffb040; border: 1px solid #ffb040; }");
    QFont f = font();
    // A font sized in points reports a pixel size of -1, which also ends up as 9 here.
    f.setPixelSize(std::max(9, font().pixelSize()));
    entry->setFont(f);
    const int tall = std::min(height(), entry->fontMetrics().height() + 6);
    // The box stands on the bottom edge and may reach up over the disc, as it is taller than its
    // text by 6 pixels; the cap keeps its top inside the knob.
    entry->setGeometry(0, int(valueLine().bottom()) - tall, width(), tall);
    entry->selectAll();
    entry->show();
    entry->setFocus(Qt::OtherFocusReason);
    entry_ = entry;
}

// A knob shorter than one line of text gives the line its whole height, which leaves discSide at
// its minimum of 1.
QRectF KnobWidget::valueLine() const {
    const double tall = std::min(double(height()), QFontMetricsF(font()).height());
    return {0, height() - tall, double(width()), tall};
}

double KnobWidget::discSide() const { return std::max(1.0, std::min(double(width()), valueLine().top())); }

// Draws from back to front: ticks, shadow or well, body, pointer, focus ring, value. Sizes derive
// from the disc's side, so the knob scales as one: a side of 100 gives an outer radius of 49 and a
// body radius of 35.28.
void KnobWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(DimOpacity);
    const double side = discSide();
    const QPointF centre(width() / 2.0, side / 2.0);
    const double outer = side / 2.0 - 1.0;
    const double body = outer * 0.72;

    // Scale: a ring of ticks along the travel, lit up to the value.
    const double angle = StartAngle - Sweep * model_.travel();
    QPen tick(QColor(90, 90, 96), std::max(1.0, side / 28.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i <= 10; ++i) {
        const double a = StartAngle - Sweep * i / 10.0;
        // Angles fall as travel grows, so the lit ticks are those at or above the pointer's angle;
        // the 0.01 absorbs rounding. At travel 0.5 the angle is 90 and ticks 0 to 5 are lit.
        tick.setColor(a >= angle - 0.01 ? look::AmberColour : QColor(80, 80, 86));
        p.setPen(tick);
        p.drawLine(onCircle(centre, outer * 0.86, a), onCircle(centre, outer, a));
    }

    // Body, in the chosen style: Normal flat, Raised standing out with a
    // shadow, Lowered sunk into a well, Textured with a knurled rim.
    const QRectF disc(centre.x() - body, centre.y() - body, 2 * body, 2 * body);
    const int style = model_.style();
    if (style == KnobControl::Raised) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawEllipse(disc.translated(side / 18.0, side / 14.0));
    }
    if (style == KnobControl::Lowered) {
        // 1.16 of the body is about 0.835 of the outer radius, which keeps the well just inside
        // the ticks that start at 0.86.
        const double well = body * 1.16;
        QLinearGradient rim(centre - QPointF(well, well), centre + QPointF(well, well));
        rim.setColorAt(0, QColor(6, 6, 8));
        rim.setColorAt(1, QColor(120, 120, 128));
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        p.drawEllipse(centre, well, well);
    }
    QRadialGradient shade(centre + QPointF(-body * 0.35, -body * 0.35), body * 1.6);
    switch (style) {
        case KnobControl::Raised:
            shade.setColorAt(0, QColor(150, 150, 158));
            shade.setColorAt(1, QColor(26, 26, 30));
            break;
        case KnobControl::Lowered:
            // Light falls from the upper left, so a sunk body is brighter at the lower right.
            // Focal point and centre move together, or the gradient would be skewed.
            shade.setFocalPoint(centre + QPointF(body * 0.4, body * 0.4));
            shade.setCenter(centre + QPointF(body * 0.4, body * 0.4));
            shade.setColorAt(0, QColor(48, 48, 54));
            shade.setColorAt(1, QColor(10, 10, 12));
            break;
        default:
            shade.setColorAt(0, QColor(64, 64, 70));
            shade.setColorAt(1, QColor(34, 34, 38));
            break;
    }
    p.setPen(QPen(look::KeyBedColour, std::max(1.0, side / 32.0)));
    p.setBrush(shade);
    p.drawEllipse(disc);
    if (style == KnobControl::Textured) {
        const double tooth = std::max(1.0, side / 26.0);
        // Forty teeth of 9 degrees close the circle, light and dark in turn.
        for (int i = 0; i < 40; ++i) {
            p.setPen(QPen(i % 2 ? QColor(20, 20, 24) : QColor(150, 150, 160), tooth, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(onCircle(centre, body * 0.78, i * 9.0), onCircle(centre, body * 0.97, i * 9.0));
        }
    }

    // Pointer.
    p.setPen(QPen(QColor(245, 245, 245), std::max(1.5, side / 14.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onCircle(centre, body * 0.25, angle), onCircle(centre, body * 0.9, angle));

    if (hasFocus()) {
        p.setPen(QPen(QColor(232, 160, 48, 140), 1.0, Qt::DotLine));
        // Without this the ring would be filled with the body's gradient and cover the pointer.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc.adjusted(-2, -2, 2, 2));
    }

    // The value, squeezed where it would be wider than its line.
    const QRectF line = valueLine();
    const QString text = valueText();
    QFont f = font();
    const double wide = QFontMetricsF(f).horizontalAdvance(text);
    // Text 50 wide on a line of 40 takes a stretch of 80 down to 64. The squeeze stops at 50,
    // however long the text is.
    if (wide > line.width()) f.setStretch(std::max(50, int(f.stretch() * line.width() / wide)));
    p.setFont(f);
    p.setPen(look::AmberColour);
    p.drawText(line, Qt::AlignCenter, text);
}

void KnobWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // First, so that whatever the gesture's beginning sets, the drag starts from it.
    if (!dragging_) beginGesture();
    if (event->button() == Qt::LeftButton) {
        // Only the left button starts a drag, though a press of another button opens a gesture
        // too, unless a drag already has one.
        dragging_ = true;
        dragStart_ = event->position();
        travelAtStart_ = model_.travel();
        model_.mouseDown(1);
    } else if (event->button() == Qt::RightButton) {
        model_.mouseDown(2);
    }
}

void KnobWidget::setContextItems(std::vector<MenuItem*> items, std::function<void()> opening) {
    // The items are plain pointers that the knob does not delete, so they must outlive its use of
    // them.
    contextItems_ = std::move(items);
    opening_ = std::move(opening);
}

// Captions are compared in full, and the first enabled match wins when two items share one.
// `opening` runs first even if nothing matches.
bool KnobWidget::runContextItem(const QString& caption) {
    if (opening_) opening_();
    for (MenuItem* item : contextItems_)
        if (QString::fromStdString(item->caption()) == caption && item->enabled()) {
            item->click();
            return true;
        }
    return false;
}

void KnobWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Ignored, the event passes on to the parent widget, which may have a menu of its own.
    if (contextItems_.empty()) return event->ignore();
    if (opening_) opening_();
    QMenu menu(this);
    fillMenu(&menu, contextItems_);
    // A request from the keyboard or assistive technology opens the menu at the knob's centre, as
    // the pointer may be elsewhere.
    menu.exec(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center()));
}

void KnobWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // The full travel takes eight knob heights of pointer movement, at any
    // screen scale; Shift makes it ten times finer.
    const QPointF moved = event->position() - dragStart_;
    double span = 8.0 * std::max(16.0, discSide());
    if (event->modifiers() & Qt::ShiftModifier) span *= 10.0;
    // Measured from the press, not from the last move, so rounding does not add up. On a disc of
    // 60 the span is 480, and 48 pixels up adds 0.1 to the travel, or 0.01 with Shift.
    model_.setTravel(travelAtStart_ + (moved.x() - moved.y()) / span);
    update();
}

void KnobWidget::mouseReleaseEvent(QMouseEvent* event) {
    // buttons() holds those still down after this release, so the gesture lasts until the last one
    // is let go.
    if (event->buttons() == Qt::NoButton) endGesture();
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
}

// The base class would treat this as another press; not calling it keeps a second drag from
// starting under the value box.
void KnobWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) typeValue();
}

void KnobWidget::step(int clockwiseSteps) {
    // On a reversed knob clockwise lowers the value: with min 100 and max 0, one step from 40
    // gives 39.
    const int direction = model_.max() >= model_.min() ? 1 : -1;
    turnTo(model_.value() + direction * clockwiseSteps);
}

void KnobWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / 120;
    if (notches == 0) return;
    // The rest carries over with its sign: three movements of 50 make one notch and leave 30.
    wheelTurn_ -= notches * 120;
    // A notch is a hundredth of the travel, so wide knobs turn in reach;
    // Shift turns one value a notch.
    const int range = std::abs(model_.max() - model_.min());
    // A range of 1000 moves 10 a notch; a range under 200 moves 1.
    const int perNotch = event->modifiers() & Qt::ShiftModifier ? 1 : std::max(1, range / 100);
    step(notches * perNotch);
}

void KnobWidget::keyPressEvent(QKeyEvent* event) {
    const int range = std::abs(model_.max() - model_.min());
    const int page = std::max(1, range / 10);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right: step(1); break;
        case Qt::Key_Down:
        case Qt::Key_Left: step(-1); break;
        case Qt::Key_PageUp: step(page); break;
        case Qt::Key_PageDown: step(-page); break;
        // min is the counter-clockwise end even where it is the larger number, so Home turns a
        // reversed knob to its highest value.
        case Qt::Key_Home: turnTo(model_.min()); break;
        case Qt::Key_End: turnTo(model_.max()); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: typeValue(); break;
        default: QWidget::keyPressEvent(event);
    }
}

void placeKnob(TwipsCanvas& canvas, KnobWidget* knob, int centreX, int top, int size, int width) {
    // A width smaller than `size` also shrinks the disc, since discSide takes the lesser of width
    // and height.
    canvas.place(knob, {centreX - width / 2, top, width, size + panel::ValueLine}, look::ValuePixels);
}

}  // namespace velto::ui
