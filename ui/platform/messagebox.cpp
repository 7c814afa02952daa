#include "ui/platform/messagebox.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "ui/platform/messagedialog.h"
#include "ui/platform/windowmanager.h"

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// While it lives, every window of the program but the box takes no mouse or keyboard input, and
// bringing one of them forward brings the box forward instead. Qt's own modality would do the
// same, but it also drops the request to close a window that a box blocks, from the window
// manager or from the compositor alike; closing the main window must end the program even then.
class InputBlock : public QObject {
public:
    explicit InputBlock(QWidget *box) : m_box(box) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }
    InputBlock(const InputBlock &) = delete;
    InputBlock &operator=(const InputBlock &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (m_box.isNull()) {
            return false;
        }
        // Input from the window system reaches a window before its widgets; stopped there, a click
        // cannot move the focus either, which Qt gives a clicked widget before any filter runs.
        if (watched->isWindowType()) {
            return isInput(event->type()) && watched != m_box->windowHandle();
        }
        if (!watched->isWidgetType()) {
            return false;
        }
        const auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == m_box) {
            return false;
        }
        if (event->type() == QEvent::WindowActivate && widget->isWindow()) {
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
        return isInput(event->type());
    }

private:
    QPointer<QWidget> m_box;
};

// Shows the box and returns once it is closed; the caller's handler stands still meanwhile while
// timers and the rest of the program run on.
void run(MessageDialog &box) {
    const QPointer<QWidget> owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    {
        const InputBlock block(&box);
        QEventLoop loop;
        QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        box.show();
        box.activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    // A window manager hands the focus back to the window the box belonged to; without one the
    // focus would stay nowhere.
    if (owner && owner->isVisible() && !windowManagerRunning()) {
        owner->activateWindow();
    }
}

}  // namespace

void showMessageBox(QWidget *parent, const QString &text) {
    MessageDialog box(parent);
    box.setText(text);
    run(box);
}

QString errorBoxText(const QString &errorText) {
    if (!errorText.isEmpty() && errorText.back() > QLatin1Char('.'))
        return errorText + QLatin1Char('.');
    return errorText;
}

void showErrorBox(QWidget *parent, const QString &errorText) {
    MessageDialog box(parent);
    box.setIcon(QMessageBox::Critical);
    box.setText(errorBoxText(errorText));
    run(box);
}
