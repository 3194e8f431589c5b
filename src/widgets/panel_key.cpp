/*
 * Draws a small panel key and offers it to assistive technology as a button. A mouse press and an
 * accessible action both end in the `pressed_` callback, with a number for the button. The
 * callback runs on the press; the release only restores the shading. The LED's state is not
 * stored: `lit_` is asked at each paint and each accessibility query, so a change in what it
 * reports shows only after a repaint.
 */
#include "widgets/panel_key.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace velto::ui {

namespace {

// A button whose actions are the key's, and which reads as checked while its LED is lit.
class PanelKeyAccessible : public QAccessibleWidget {
public:
    explicit PanelKeyAccessible(PanelKey* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = key()->lights();
        state.checked = key()->lit();
        return state;
    }
    QStringList actionNames() const override {
        QStringList names;
        for (const PanelKey::Action& action : key()->actions()) names << action.name;
        return names;
    }
    // press() calls the callback directly, past the event handling by which Qt keeps the mouse
    // from a disabled widget, so the enabled check has to be made here. A name that matches no
    // action does nothing.
    void doAction(const QString& name) override {
        if (!key()->isEnabled()) return;
        for (const PanelKey::Action& action : key()->actions())
            if (action.name == name) key()->press(action.button);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PanelKey* key() const { return static_cast<PanelKey*>(widget()); }
};

// Qt offers any object to the factory, so null for other classes leaves them to the remaining
// factories.
QAccessibleInterface* panelKeyFactory(const QString&, QObject* object) {
    if (auto* key = qobject_cast<PanelKey*>(object)) return new PanelKeyAccessible(key);
    return nullptr;
}

void installPanelKeyAccessibility() {
    // The static initialiser runs once, so many keys still install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(panelKeyFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

PanelKey::PanelKey(QString caption, std::function<void(int)> pressed, std::function<bool()> lit,
                   std::vector<Action> more)
    : caption_(std::move(caption)), pressed_(std::move(pressed)), lit_(std::move(lit)) {
    actions_.push_back({QAccessibleActionInterface::pressAction(), 1});
    for (Action& action : more) actions_.push_back(std::move(action));
    installPanelKeyAccessibility();
}

void PanelKey::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, down_ ? QColor(40, 41, 45) : QColor(96, 97, 104));
    shade.setColorAt(1, down_ ? QColor(30, 31, 34) : QColor(52, 53, 58));
    p.setPen(QPen(QColor(8, 8, 10), 1));
    p.setBrush(shade);
    const double round = height() / 6.0;
    p.drawRoundedRect(face, round, round);
    // An unlit LED is still drawn, in dark brown; only a key without `lit_` has none. The caption
    // comes later, so it stands over the LED.
    if (lit_) {
        const double r = height() / 7.0;
        const QPointF centre(width() / 2.0, height() / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(lit_() ? QColor(255, 170, 40) : QColor(70, 40, 10));
        p.drawEllipse(centre, r * 1.6, r);
    }
    p.setPen(QColor(240, 240, 240));
    p.drawText(rect(), Qt::AlignCenter, caption_);
}

void PanelKey::mousePressEvent(QMouseEvent* event) {
    down_ = true;
    update();
    const Qt::MouseButton button = event->button();
    // Buttons other than these three still reach the callback, as 0.
    pressed_(button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 0);
}

void PanelKey::mouseReleaseEvent(QMouseEvent*) {
    down_ = false;
    update();
}

}  // namespace velto::ui
