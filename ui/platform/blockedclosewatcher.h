#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QPointer>

class QWidget;

// Qt drops the window manager's request to close a window that a modal box blocks. This watches
// for that request addressed to one top-level window while it is blocked and calls onClose
// instead; when the window is not blocked it does nothing and Qt closes the window as usual.
// Works on X11; elsewhere it never calls onClose. Installs itself on the application for its
// lifetime.
class BlockedCloseWatcher : public QAbstractNativeEventFilter {
public:
    // The X atoms WM_PROTOCOLS and WM_DELETE_WINDOW.
    struct Atoms {
        std::uint32_t wmProtocols = 0;
        std::uint32_t wmDeleteWindow = 0;
    };

    // Asks the X server for the atoms the first time a client message arrives.
    BlockedCloseWatcher(QWidget *window, std::function<void()> onClose);
    BlockedCloseWatcher(QWidget *window, std::function<void()> onClose, Atoms atoms);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool blocked() const;
    const Atoms &atoms();

    QPointer<QWidget> m_window;
    std::function<void()> m_onClose;
    std::optional<Atoms> m_atoms;
};
