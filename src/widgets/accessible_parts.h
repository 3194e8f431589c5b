#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace velto::ui {

// The accessible face of a widget whose parts assistive technology sees as
// controls of their own, each with a name, a role, a place and actions: the
// keys of a keyboard picture, the entries of a list. A subclass says what the
// parts are; their interfaces are made on first use and live as long as this one.
class AccessibleParts : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~AccessibleParts() override;

    int childCount() const override { return partCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    virtual int partCount() const = 0;
    virtual QString partName(int index) const = 0;
    virtual QAccessible::Role partRole(int index) const = 0;
    virtual QAccessible::State partState(int index) const = 0;
    virtual QRect partRect(int index) const = 0;  // in the widget's own coordinates
    virtual QStringList partActions(int index) const = 0;
    virtual void doPartAction(int index, const QString& action) = 0;

private:
    mutable std::vector<QAccessible::Id> parts_;
};

}  // namespace velto::ui
