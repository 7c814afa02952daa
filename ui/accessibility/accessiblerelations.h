#pragma once

#include <QAccessible>

class QWidget;

// What screen readers learn about a control beyond what the control knows by itself: the text
// that labels it and the role of a plain container. Kept on the widgets, so it ends with them.
namespace accessibility {

// `label` names `control`: the label is label-for the control, the control labelled-by the
// label, and the control's accessible name is the label's text unless it has one of its own.
// Screen readers keep relations for a while (Orca for up to a minute), so a control whose name
// changes as it is used is named by setAccessibleName alone, never labelled.
void setLabel(QWidget *control, QWidget *label);
// The label of `control`, or nullptr.
QWidget *labelOf(const QWidget *control);
// The control that `label` names, or nullptr.
QWidget *labelledControl(const QWidget *label);

// The role a container shows instead of its default.
void setRole(QWidget *container, QAccessible::Role role);
QAccessible::Role roleOf(const QWidget *container, QAccessible::Role fallback);

// Label relations of `widget` as an accessible interface reports them.
QList<QPair<QAccessibleInterface *, QAccessible::Relation>> labelRelations(
    const QWidget *widget, QAccessible::Relation match);

// The accessible name `label` gives the control it names.
QString labelText(const QWidget *label);

}  // namespace accessibility
