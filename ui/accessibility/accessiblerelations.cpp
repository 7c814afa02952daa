/*
 * Keeps the links between a control and its label, and a container's role, as dynamic properties
 * on the widgets themselves. setLabel writes both directions of a link, labelOf and
 * labelledControl each read one back, and labelRelations turns them into the pairs an accessible
 * interface reports. setRole and roleOf store and read a role the same way, as an int.
 */
#include "ui/accessibility/accessiblerelations.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace accessibility {

namespace {

constexpr char LabelProperty[] = "calcolampoAccessibleLabel";
constexpr char LabelledProperty[] = "calcolampoAccessibleLabelled";
constexpr char RoleProperty[] = "calcolampoAccessibleRole";

// The QPointer turns null when the widget it points to is destroyed, so readers get nullptr
// instead of a dangling pointer; a property that was never set gives nullptr too.
QWidget *widgetProperty(const QWidget *widget, const char *name) {
    return widget->property(name).value<QPointer<QWidget>>().data();
}

void setWidgetProperty(QWidget *widget, const char *name, QWidget *value) {
    widget->setProperty(name, QVariant::fromValue(QPointer<QWidget>(value)));
}

}  // namespace

void setLabel(QWidget *control, QWidget *label) {
    // Both directions are stored before the event goes out, since whoever receives it may ask for
    // the name at once.
    setWidgetProperty(control, LabelProperty, label);
    setWidgetProperty(label, LabelledProperty, control);
    // Screen readers cache names: tell them the control's name comes from somewhere new.
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QWidget *labelOf(const QWidget *control) {
    return widgetProperty(control, LabelProperty);
}

QWidget *labelledControl(const QWidget *label) {
    return widgetProperty(label, LabelledProperty);
}

void setRole(QWidget *container, QAccessible::Role role) {
    container->setProperty(RoleProperty, static_cast<int>(role));
}

QAccessible::Role roleOf(const QWidget *container, QAccessible::Role fallback) {
    const QVariant role = container->property(RoleProperty);
    // Validity, not value, tells whether a role was set: a stored 0 is still a role
    // (QAccessible::NoRole).
    return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : fallback;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> labelRelations(
    const QWidget *widget, QAccessible::Relation match) {
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations;
    // `match` is a set of flags, so one call can report both directions.
    if (match & QAccessible::Label) {
        if (QWidget *label = labelOf(widget)) {
            relations.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        }
    }
    if (match & QAccessible::Labelled) {
        if (QWidget *control = labelledControl(widget)) {
            relations.append(
                {QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
        }
    }
    return relations;
}

QString labelText(const QWidget *label) {
    QAccessibleInterface *const iface =
        QAccessible::queryAccessibleInterface(const_cast<QWidget *>(label));
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

}  // namespace accessibility
