/*
 * Presents the parts of one widget to assistive technology as child interfaces. AccessibleParts
 * makes and registers them on demand, and keeps their ids by index. Each Part holds just its
 * widget and index, and looks up the widget's interface again for every answer, so names, states
 * and places are current.
 */
#include "widgets/accessible_parts.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QWidget>

namespace velto::ui {

namespace {

// One part, asking its widget's interface for all it says and does.
class Part : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Part(QWidget* owner, int index) : owner_(owner), index_(index) {}

    // A Part outlives a drop in partCount: it turns invalid, and valid again if the count grows
    // back.
    bool isValid() const override { return owners() && index_ < owners()->partCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return owners(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? owners()->partName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = owners()->partRect(index_);
        return {owner_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return isValid() ? owners()->partRole(index_) : QAccessible::NoRole; }
    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        return owners()->partState(index_);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed because the action interface is a second base at its own address,
        // which a void pointer can't adjust later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return isValid() ? owners()->partActions(index_) : QStringList(); }
    void doAction(const QString& name) override {
        // Names the part doesn't offer at this moment are ignored.
        if (isValid() && actionNames().contains(name)) owners()->doPartAction(index_, name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    AccessibleParts* owners() const {
        return owner_ ? dynamic_cast<AccessibleParts*>(QAccessible::queryAccessibleInterface(owner_)) : nullptr;
    }

    // Becomes null when the widget is destroyed, which makes the part invalid.
    QPointer<QWidget> owner_;
    int index_;
};

}  // namespace

AccessibleParts::~AccessibleParts() {
    // Registration gave the parts to Qt's cache, so they are deleted by id.
    for (QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* AccessibleParts::child(int index) const {
    if (index < 0 || index >= partCount()) return nullptr;
    // Fills every gap so that parts_[i] is part i: a first call for index 2 registers 0, 1 and 2.
    while (int(parts_.size()) <= index)
        parts_.push_back(QAccessible::registerAccessibleInterface(new Part(widget(), int(parts_.size()))));
    return QAccessible::accessibleInterface(parts_[index]);
}

int AccessibleParts::indexOfChild(const QAccessibleInterface* child) const {
    // Creates nothing, and gives -1 for a part beyond the current count.
    for (int i = 0; i < int(parts_.size()) && i < partCount(); ++i)
        if (QAccessible::accessibleInterface(parts_[i]) == child) return i;
    return -1;
}

QAccessibleInterface* AccessibleParts::childAt(int x, int y) const {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    // Where parts overlap, the lowest index wins.
    for (int i = 0; i < partCount(); ++i)
        if (partRect(i).contains(local)) return child(i);
    return nullptr;
}

}  // namespace velto::ui
