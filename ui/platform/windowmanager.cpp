#include "ui/platform/windowmanager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "ui/platform/x11.h"

namespace {

// At a window's first exposure, asks for the maximized state once more where the window is not
// maximized then; and goes.
class MaximizedAtFirstExposure : public QObject {
public:
    explicit MaximizedAtFirstExposure(QWidget &window)
        : QObject(window.windowHandle()), m_window(&window) {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow *>(watched)->isExposed()) {
            return false;
        }
        watched->removeEventFilter(this);
        deleteLater();
        if (!m_window.isNull() && !(m_window->windowState() & Qt::WindowMaximized)) {
            m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

// Qt's platforms without any screen, for tests and tools: nobody activates a window there.
bool noWindowManagerAtAll() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

void showFirstMaximized(QWidget &window) {
    // Watched from before the showing, whose exposure may come at once.
    window.winId();
    new MaximizedAtFirstExposure(window);
    window.showMaximized();
}

bool windowManagerRunning() {
    if (noWindowManagerAtAll()) {
        return false;
    }
    // The other platforms place and activate their windows themselves.
    return x11::windowManagerAnnounced().value_or(true);
}
