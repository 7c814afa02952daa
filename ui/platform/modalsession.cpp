#include "ui/platform/modalsession.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

#include "ui/platform/boxfocus.h"
#include "ui/platform/inputhold.h"
#include "ui/platform/messagedialog.h"
#include "ui/platform/windowhold.h"
#include "ui/platform/x11.h"

namespace {

// The top-level widget a widget or a window belongs to.
const QWidget *windowOf(const QObject *object) {
    if (object->isWidgetType()) {
        return static_cast<const QWidget *>(object)->window();
    }
    if (object->isWindowType()) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == object) {
                return widget;
            }
        }
    }
    return nullptr;
}

}  // namespace

ModalSession *ModalSession::s_session = nullptr;

ModalSession::ModalSession(QObject *parent) : QObject(parent) {
    Q_ASSERT_X(s_session == nullptr, "ModalSession", "one session per program");
    s_session = this;
    // Made in this order, they are told of a box in this order: presses end and the owner is
    // held before the box takes the focus.
    new InputHold(*this);
    new WindowHold(*this);
    new BoxFocus(*this);
}

ModalSession::~ModalSession() {
    if (s_session == this) {
        s_session = nullptr;
    }
}

ModalSession *ModalSession::instance() {
    return s_session;
}

bool ModalSession::run(MessageDialog &box) {
    if (s_session == nullptr) {
        qFatal("a message box needs the program's modal session");
    }
    return s_session->runBox(box);
}

MessageDialog *ModalSession::openBox() {
    return s_session != nullptr ? s_session->m_box.data() : nullptr;
}

bool ModalSession::blocks(const QObject *target) {
    const QWidget *const box = openBox();
    return box != nullptr && target != nullptr && windowOf(target) != box;
}

int ModalSession::boxesOpened() {
    return s_session != nullptr ? s_session->m_boxesOpened : 0;
}

bool ModalSession::runBox(MessageDialog &box) {
    if (!m_box.isNull()) {
        return false;
    }
    m_box = &box;
    ++m_boxesOpened;
    emit opened(&box, box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr);
    {
        QEventLoop loop;
        connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        // Its window is made where it is to be shown, and drawn as soon as it is there.
        box.placeOnHostScreen();
        x11::leaveOutSyncRequest(box.windowHandle());
        box.show();
        box.activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    m_box = nullptr;
    emit closed();
    return true;
}
