/*
 * Draws the square morph pad and turns mouse, arrow key and assistive technology input into
 * positions on it. The position lives in the model's PadControl as two fractions, across and down,
 * and the widget keeps no copy. Input goes through moveTo or nudge to the model, whose observer
 * then asks for a repaint. A mouse drag is wrapped in a morph gesture; keys and accessible actions
 * move the pad without one.
 */
#include "explore/ui/morph_pad_view.h"

#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "widgets/accessible_parts.h"
#include "widgets/look.h"

namespace velto::ui {

namespace {

constexpr const char* AxisNames[] = {"Morph pad across", "Morph pad down"};

// The pad's two axes as sliders, with the pad's position in their names.
class PadAccessible : public AccessibleParts {
public:
    explicit PadAccessible(MorphPadView* pad) : AccessibleParts(pad, QAccessible::Grouping) {}

    int partCount() const override { return 2; }
    // The position is part of the name, as a rounded percentage: an x of 0.25 reads "Morph pad
    // across 25 %".
    QString partName(int index) const override {
        const PadControl& at = pad()->explore().pad;
        return QString("%1 %2 %").arg(AxisNames[index]).arg(int(std::lround(100 * (index == 0 ? at.x() : at.y()))));
    }
    QAccessible::Role partRole(int) const override { return QAccessible::Slider; }
    QAccessible::State partState(int) const override { return {}; }
    // Both axes cover the same surface, so each part reports the whole pad.
    QRect partRect(int) const override { return pad()->rect(); }
    QStringList partActions(int) const override {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    void doPartAction(int index, const QString& action) override {
        // Anything but the increase action counts as a decrease, which fits the two actions
        // partActions offers.
        pad()->nudge(index, action == QAccessibleActionInterface::increaseAction() ? 1 : -1);
    }

private:
    MorphPadView* pad() const { return static_cast<MorphPadView*>(widget()); }
};

// Qt offers the factory objects of other classes too; null tells it that this one has no interface
// for them.
QAccessibleInterface* padFactory(const QString&, QObject* object) {
    if (auto* pad = qobject_cast<MorphPadView*>(object)) return new PadAccessible(pad);
    return nullptr;
}

}  // namespace

MorphPadView::MorphPadView(Explore& explore) : explore_(explore) {
    // The static makes the first pad install the factory for the whole process, and later pads
    // skip it.
    static const bool installed = [] {
        QAccessible::installFactory(padFactory);
        return true;
    }();
    (void)installed;
    setObjectName("MorphPad");
    setAccessibleName("Morph pad");
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // The model may call the observer after this widget is gone, and the guarded pointer is null
    // by then.
    QPointer<MorphPadView> self(this);
    explore.pad.observe([self] {
        if (self) self->update();
    });
}

// The largest centred square, less 2 pixels to leave room for the outline. A widget of 114 by 100
// gives a side of 98 at left 8 and top 1.
QRectF MorphPadView::square() const {
    const double side = std::min(width(), height()) - 2.0;
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

// Uses the same square as the painting, so the marker lands under the pointer: with left 8 and
// side 98, an x of 57 becomes 0.5. A drag outside the square gives fractions below 0 or above 1,
// which are passed on as they are.
void MorphPadView::moveTo(QPointF at) {
    const QRectF s = square();
    explore_.pad.moveTo((at.x() - s.left()) / s.width(), (at.y() - s.top()) / s.height());
}

// Axis 0 is across and 1 is down. The y fraction grows downwards, so the Up key passes -1.
void MorphPadView::nudge(int axis, int by) {
    const PadControl& at = explore_.pad;
    explore_.pad.moveTo(at.x() + (axis == 0 ? by * KeyStep : 0), at.y() + (axis == 1 ? by * KeyStep : 0));
}

void MorphPadView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF s = square();
    // A dark glass square with a faint grid, as the panel's readout windows.
    p.setPen(QPen(QColor(90, 70, 30), 1));
    p.setBrush(QColor(14, 10, 4));
    p.drawRoundedRect(s, 3, 3);
    p.setPen(QPen(QColor(232, 160, 48, 40), 1));
    for (int i = 1; i < 4; ++i) {
        const double x = s.left() + s.width() * i / 4, y = s.top() + s.height() * i / 4;
        p.drawLine(QPointF(x, s.top()), QPointF(x, s.bottom()));
        p.drawLine(QPointF(s.left(), y), QPointF(s.right(), y));
    }
    QFont font = look::printFont(s.width() * 0.09 / look::Px, true);  // printFont counts twips
    p.setFont(font);
    p.setPen(look::LabelColour);
    const double m = s.width() * 0.05, box = s.width() * 0.16;
    // The letters mark the corners of the fractions: A is 0, 0, B is 1, 0, C is 0, 1 and D is 1,
    // 1.
    p.drawText(QRectF(s.left() + m, s.top() + m, box, box), Qt::AlignLeft | Qt::AlignTop, "A");
    p.drawText(QRectF(s.right() - m - box, s.top() + m, box, box), Qt::AlignRight | Qt::AlignTop, "B");
    p.drawText(QRectF(s.left() + m, s.bottom() - m - box, box, box), Qt::AlignLeft | Qt::AlignBottom, "C");
    p.drawText(QRectF(s.right() - m - box, s.bottom() - m - box, box, box), Qt::AlignRight | Qt::AlignBottom, "D");
    const QPointF at(s.left() + explore_.pad.x() * s.width(), s.top() + explore_.pad.y() * s.height());
    p.setPen(QPen(QColor(232, 160, 48, 120), 1));
    p.drawLine(QPointF(at.x(), s.top()), QPointF(at.x(), s.bottom()));
    p.drawLine(QPointF(s.left(), at.y()), QPointF(s.right(), at.y()));
    QRadialGradient glow(at, s.width() * 0.06);
    glow.setColorAt(0, QColor(255, 200, 90));
    glow.setColorAt(1, QColor(232, 160, 48, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, s.width() * 0.06, s.width() * 0.06);
    if (hasFocus()) {
        p.setPen(QPen(look::AmberColour, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // One pixel smaller because a 1-pixel outline is drawn just beyond the right and bottom of
        // its rectangle, where the widget would clip it.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MorphPadView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // Begins before the first move, so the jump to the pressed point belongs to the gesture.
    explore_.beginMorphGesture();
    moveTo(event->position());
}

void MorphPadView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) moveTo(event->position());
}

void MorphPadView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag leaves the gesture open, and a release with no drag
    // never ends one.
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    explore_.endMorphGesture();
}

void MorphPadView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: nudge(0, -1); break;
        case Qt::Key_Right: nudge(0, 1); break;
        case Qt::Key_Up: nudge(1, -1); break;
        case Qt::Key_Down: nudge(1, 1); break;
        // Other keys go to the base class, which ignores them so that the parent widget can have
        // them.
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace velto::ui
