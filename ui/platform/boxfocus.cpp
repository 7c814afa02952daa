#include "ui/platform/boxfocus.h"

#include <QApplication>
#include <QWindow>

#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"
#include "ui/platform/x11.h"

BoxFocus::BoxFocus(ModalSession &session) : QObject(&session) {
    connect(&session, &ModalSession::opened, this, &BoxFocus::opened);
    connect(&session, &ModalSession::closed, this, &BoxFocus::closed);
}

void BoxFocus::opened(MessageDialog *box, QWidget *owner) {
    m_box = box;
    m_owner = owner;
    connect(box, &MessageDialog::closing, this, &BoxFocus::boxClosing);
    // Any window of the program may be activated.
    qApp->installEventFilter(this);
}

void BoxFocus::closed() {
    qApp->removeEventFilter(this);
    if (!m_box.isNull()) {
        disconnect(m_box, nullptr, this, nullptr);
    }
    m_box = nullptr;
    m_owner = nullptr;
}

void BoxFocus::boxClosing() {
    if (m_box.isNull() || m_owner.isNull() || !m_owner->isVisible()) {
        return;
    }
    const bool boxHasFocus = x11::hasKeyboardFocus(m_box->windowHandle())
                                 .value_or(QApplication::activeWindow() == m_box.data());
    if (!boxHasFocus) {
        return;
    }
    // The box had the focus, so the owner takes nothing from another program. Handed over before
    // the box disappears, so that no key typed after it can go astray while the window manager
    // catches up. Asking the window manager as well would only slow some of them down: weston
    // lost most keys typed soon after a box when asked, few when not.
    if (!x11::giveKeyboardFocus(m_owner->windowHandle())) {
        m_owner->activateWindow();
    }
}

bool BoxFocus::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType() || m_box.isNull()) {
        return false;
    }
    const auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow() || widget == m_box.data()) {
        return false;
    }
    // After the activation has settled, or the two windows take turns.
    QMetaObject::invokeMethod(
        m_box,
        [box = m_box] {
            if (box && box->isVisible()) {
                box->raise();
                box->activateWindow();
            }
        },
        Qt::QueuedConnection);
    return false;
}
