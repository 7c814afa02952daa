#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// A button of the program's own controls (an operation button, a range field's arrow), read as Qt
// reads its buttons: role, name and pressed or checked state. Its press or toggle does what a
// click does, and nothing while a message box is open.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QAbstractButton *button() const;
};
