#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "engine/alert.h"
#include "ui/application.h"
#include "ui/look/classicstyle.h"
#include "ui/platform/alertplayer.h"
#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"
#include "ui/tform1.h"

// The application as the program sets it up at start-up (its identity, look and accessibility) and
// the session its message boxes run in: a member of every window test class, made once the
// application object exists and before any window.
class ApplicationAsStarted {
public:
    ApplicationAsStarted() { configureApplication(); }

private:
    ModalSession m_modalSession;
};

// Records the alerts instead of playing them.
class RecordingAlertPlayer : public AlertPlayer {
public:
    void play(engine::Alert alert) override { alerts.push_back(alert); }
    std::vector<engine::Alert> alerts;
};

// What a message box showed, and the game's state while it was open.
struct ShownBox {
    QString text;
    bool countdownOnWhileOpen = false;
    std::size_t alertsBeforeBox = 0;
};

// Every message box on the screen.
inline QList<MessageDialog *> openBoxes() {
    QList<MessageDialog *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<MessageDialog *>(widget); box != nullptr && box->isVisible()) {
            boxes << box;
        }
    }
    return boxes;
}

// The message box that is open and has the focus, if any.
inline MessageDialog *openBox() {
    auto *box = qobject_cast<MessageDialog *>(QApplication::activeWindow());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

// Closes each message box that opens, like a user: waits until the box's button has the focus,
// then presses a key into it.
class BoxCloser : public QObject {
public:
    BoxCloser(TForm1 &form, RecordingAlertPlayer &alerts, int key = Qt::Key_Return)
        : m_form(form), m_alerts(alerts), m_key(key) {
        connect(&m_poll, &QTimer::timeout, this, &BoxCloser::poll);
        m_poll.start(5);
    }

    // Runs inside the box's own event loop.
    std::function<void()> whileOpen;
    std::vector<ShownBox> boxes;

private:
    void poll() {
        auto *box = openBox();
        if (box == nullptr || box == m_closing || QApplication::focusWidget() == nullptr ||
            QApplication::focusWidget()->window() != box) {
            return;
        }
        m_closing = box;
        boxes.push_back({box->text(), m_form.Timer1->isActive(), m_alerts.alerts.size()});
        if (whileOpen) {
            whileOpen();
        }
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(m_key));
    }

    TForm1 &m_form;
    RecordingAlertPlayer &m_alerts;
    int m_key;
    QTimer m_poll;
    QPointer<MessageDialog> m_closing;
};

// The window as the program starts it, shown at its design size and activated.
struct ShownWindow {
    RecordingAlertPlayer alerts;
    std::unique_ptr<TForm1> form;

    ShownWindow() {
        form = std::make_unique<TForm1>(alerts);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
};

// After a message box closes, the window gets the focus back a little later.
inline QWidget *focusedWidget() {
    static_cast<void>(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    return QApplication::focusWidget();
}

// Sends a key to whatever has the focus, as the keyboard would.
inline void typeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focusedWidget(), static_cast<Qt::Key>(key), modifiers);
}

// A left press or release over `widget` as the window system delivers it: to the window first,
// which hands it to the widget under the pointer, or to the one that holds the press. Unlike
// Qt Test's window clicks it runs no events of its own.
inline void sendThroughTheWindow(QWidget *widget, QEvent::Type type, QPoint at = {-1, -1}) {
    QWidget *window = widget->window();
    const QPointF local =
        widget->mapTo(window, at == QPoint(-1, -1) ? widget->rect().center() : at);
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent event(type, local, window->mapToGlobal(local), Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

inline void typeText(const QString &text) {
    for (const QChar c : text) {
        QTest::keyClick(focusedWidget(), c.toLatin1());
    }
}
