#include "widgets/knob_accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>

#include "widgets/knob_widget.h"

namespace velto::ui {

namespace {

// A dial whose value and range are the model's, lowest end first for a
// reversed knob too; setting the value turns the knob as the user does.
class KnobAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit KnobAccessible(KnobWidget* knob) : QAccessibleWidget(knob, QAccessible::Dial) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return knob()->valueText();
        return QAccessibleWidget::text(t);
    }

    // Its context menu, and each entry of it, as actions.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (knob()->contextItems().empty()) return names;
        names << showMenuAction();
        for (const MenuItem* item : knob()->contextItems()) names << QString::fromStdString(item->caption());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction() && !knob()->contextItems().empty()) {
            // Posted, so the caller is not held while the menu is open.
            const QPoint centre = knob()->rect().center();
            QCoreApplication::postEvent(
                knob(), new QContextMenuEvent(QContextMenuEvent::Keyboard, centre, knob()->mapToGlobal(centre)));
            return;
        }
        if (!knob()->runContextItem(name)) QAccessibleWidget::doAction(name);
    }

    QVariant currentValue() const override { return knob()->model().value(); }
    void setCurrentValue(const QVariant& value) override { knob()->turnTo(value.toDouble()); }
    QVariant maximumValue() const override { return knob()->model().highest(); }
    QVariant minimumValue() const override { return knob()->model().lowest(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    KnobWidget* knob() const { return static_cast<KnobWidget*>(widget()); }
};

QAccessibleInterface* knobFactory(const QString&, QObject* object) {
    if (auto* knob = qobject_cast<KnobWidget*>(object)) return new KnobAccessible(knob);
    return nullptr;
}

}  // namespace

void installKnobAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(knobFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace velto::ui
