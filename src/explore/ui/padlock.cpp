/*
 * Draws a checkable padlock and keeps it in step with a lock's menu item in both directions. The
 * item's state flows in through follow(), which sets the check mark and repaints. A user's toggle
 * flows out as a click on the item, so the item remains the one holder of the state.
 */
#include "explore/ui/padlock.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/bind.h"
#include "widgets/look.h"

namespace velto::ui {

Padlock::Padlock(MenuItem& lock, const QString& section) {
    setAccessibleName("Lock " + section);
    setToolTip("Lock " + section + ": explore leaves it as it is");
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    follow(lock, this, [](Padlock& padlock, MenuItem& item) {
        padlock.setChecked(item.checked());
        padlock.update();
    });
    // A click or assistive technology's toggle; follow() blocks the signal while it shows the lock.
    connect(this, &QCheckBox::toggled, this, [&lock](bool closed) {
        // Click only when the two disagree: a click on an item that already shows this state would
        // flip it away from the padlock.
        if (closed != lock.checked()) lock.click();
    });
}

void Padlock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    const bool closed = isChecked();
    const QColor ink = closed ? look::AmberColour : QColor(150, 151, 158);
    // The body in the lower half, the shackle an arch over it.
    const QRectF body(w * 0.18, h * 0.46, w * 0.64, h * 0.46);
    QPainterPath shackle;
    const double lift = closed ? 0 : h * 0.14;
    const QRectF arch(w * 0.30, h * 0.10 - lift, w * 0.40, h * 0.54);
    // Open, both ends rise, the right one further. At h = 100 the lift is 14: the left leg ends
    // 4.2 above the body, the right leg 14 above it, which leaves the visible gap.
    shackle.moveTo(arch.left(), body.top() - (closed ? 0 : lift * 0.3));
    shackle.arcTo(arch, 180, -180);
    shackle.lineTo(arch.right(), closed ? body.top() : body.top() - lift);
    p.setPen(QPen(ink, std::max(1.0, w * 0.11), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    p.setPen(QPen(QColor(10, 10, 12), 0.8));
    p.setBrush(closed ? ink : QColor(70, 71, 76));
    p.drawRoundedRect(body, w * 0.08, w * 0.08);
    p.setBrush(QColor(10, 10, 12));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w / 2, body.center().y()), w * 0.07, w * 0.07);
    if (hasFocus()) {
        p.setPen(QPen(look::AmberColour, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace velto::ui
