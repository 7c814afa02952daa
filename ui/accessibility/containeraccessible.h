#pragma once

#include <QAccessibleWidget>

// A widget that holds others: its role is the one given to it (accessibility::setRole) or its
// kind's, its name its own or its label's.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget *widget, QAccessible::Role kindRole);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    // Like the player's own input: nothing while a message box is open.
    void doAction(const QString &actionName) override;
};
