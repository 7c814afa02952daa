/*
 * Presents a widget that holds others, adding the role, label and relations kept by
 * accessibility's functions to what QAccessibleWidget reports.
 */
#include "ui/accessibility/containeraccessible.h"

#include <QWidget>

#include "ui/accessibility/accessiblerelations.h"
#include "ui/accessibility/accessiblerequest.h"

ContainerAccessible::ContainerAccessible(QWidget *widget, QAccessible::Role kindRole)
    : QAccessibleWidget(widget, kindRole) {}

QAccessible::Role ContainerAccessible::role() const {
    // The role given at construction is only the fallback, and the lookup runs at each call, so a
    // role set later still takes effect.
    return accessibility::roleOf(widget(), QAccessibleWidget::role());
}

QString ContainerAccessible::text(QAccessible::Text t) const {
    QString own = QAccessibleWidget::text(t);
    // The label is asked only when the widget has no name of its own.
    if (t == QAccessible::Name && own.isEmpty()) {
        if (const QWidget *label = accessibility::labelOf(widget())) {
            return accessibility::labelText(label);
        }
    }
    return own;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> ContainerAccessible::relations(
    QAccessible::Relation match) const {
    return QAccessibleWidget::relations(match) + accessibility::labelRelations(widget(), match);
}

void ContainerAccessible::doAction(const QString &actionName) {
    if (!accessibility::performAction(widget(), actionName)) {
        QAccessibleWidget::doAction(actionName);
    }
}
