#include "ui/accessibility/accessibleinterfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/accessibility/announcer.h"
#include "ui/accessibility/buttonaccessible.h"
#include "ui/accessibility/containeraccessible.h"
#include "ui/accessibility/editfieldaccessible.h"
#include "ui/accessibility/labelaccessible.h"
#include "ui/accessibility/statictextaccessible.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiobutton.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/statictext.h"
#include "ui/platform/messagedialog.h"

namespace {

// A window of its own class made straight from QWidget, as the main window is.
bool isPlainWindow(const QWidget *widget) {
    return widget->isWindow() && widget->metaObject()->superClass() == &QWidget::staticMetaObject;
}

QAccessibleInterface *interfaceFor(const QString &className, QObject *object) {
    // Qt asks for each class of the object, the object's own first: answer that question only,
    // and leave the classes of Qt's own widgets to Qt.
    if (className != QLatin1String(object->metaObject()->className()) || !object->isWidgetType()) {
        return nullptr;
    }
    auto *const widget = static_cast<QWidget *>(object);
    if (auto *label = qobject_cast<Label *>(widget)) {
        return new LabelAccessible(label);
    }
    if (auto *staticText = qobject_cast<StaticText *>(widget)) {
        return new StaticTextAccessible(staticText);
    }
    if (auto *edit = qobject_cast<EditField *>(widget)) {
        return new EditFieldAccessible(edit);
    }
    if (auto *radio = qobject_cast<RadioButton *>(widget)) {
        return new ButtonAccessible(radio);
    }
    if (auto *arrow = qobject_cast<SpinButton *>(widget)) {
        return new ButtonAccessible(arrow);
    }
    if (qobject_cast<RadioGroup *>(widget) != nullptr) {
        return new ContainerAccessible(widget, QAccessible::Grouping);
    }
    if (qobject_cast<BevelPanel *>(widget) != nullptr) {
        return new ContainerAccessible(widget, QAccessible::Client);
    }
    if (qobject_cast<MessageDialog *>(widget) != nullptr) {
        // Read whole by screen readers as it opens.
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    }
    if (qobject_cast<Announcer *>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (isPlainWindow(widget)) {
        return new ContainerAccessible(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    static_cast<void>(installed);
}
