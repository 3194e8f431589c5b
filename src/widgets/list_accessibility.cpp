#include "widgets/list_accessibility.h"

#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QComboBox>

#include "widgets/accessible_parts.h"

namespace velto::ui {

namespace {

// A drop-down list whose value is its chosen entry and whose children are its
// entries, each chosen by its press or toggle action.
class ListAccessible : public AccessibleParts {
public:
    explicit ListAccessible(QComboBox* list) : AccessibleParts(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list()->currentText();
        return AccessibleParts::text(t);
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction()) return;
        if (list()->view()->isVisible()) list()->hidePopup();
        else list()->showPopup();
    }

    int partCount() const override { return list()->count(); }
    QString partName(int index) const override { return list()->itemText(index); }
    QAccessible::Role partRole(int) const override { return QAccessible::ListItem; }
    QAccessible::State partState(int index) const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = index == list()->currentIndex();
        return state;
    }
    QRect partRect(int) const override { return list()->rect(); }
    // Press, or toggle as assistive technology does to an item of Qt's own lists.
    QStringList partActions(int) const override { return {pressAction(), toggleAction()}; }
    // What a click on the entry in the pop-up does: it becomes current and the list reports it chosen.
    void doPartAction(int index, const QString&) override {
        if (!list()->isEnabled()) return;
        list()->hidePopup();
        list()->setCurrentIndex(index);
        emit list()->activated(index);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* listFactory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<QComboBox*>(object); list && !list->isEditable()) return new ListAccessible(list);
    return nullptr;
}

}  // namespace

void installListAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace velto::ui
