#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>

#include "ui/platform/x11.h"

class ModalSession;
class QWidget;

// While a box is open its owner stays as the player left it. The window system is asked to offer
// only minimizing and closing the owner (closing the main window still ends the program), and
// what the player changes all the same (a move, a resize, maximizing or un-maximizing) is undone;
// what the desktop does stands. The rule is in windowhold.cpp.
class WindowHold : public QObject {
public:
    explicit WindowHold(ModalSession &session);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hold(QWidget *owner);
    void release();
    // Whether the owner is as it is held.
    bool asHeld() const;
    // Puts the owner back as it is held.
    void restore();
    // The same once the window system has finished the change under way.
    void scheduleRestore();

    QPointer<QWidget> m_owner;
    // The owner as it is held, minimized or not.
    QRect m_geometry;
    Qt::WindowStates m_state;
    // Whether its place was on the screens as the box found it.
    bool m_heldOnTheScreens = false;
    // The states in which the window manager places the window.
    Qt::WindowStates m_placedByTheWindowManager;
    std::optional<x11::MoveAndResizeRefused> m_refused;
    int m_restores = 0;
    bool m_restoreScheduled = false;
    bool m_resizedMeanwhile = false;
};
