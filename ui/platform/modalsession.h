#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

#include "ui/platform/windowmanager.h"

class MessageDialog;
class QMouseEvent;

// The program's message boxes, one at a time, modal in the program's own way. The program makes
// one session at start-up, before its first window; from then on every input event of the
// program passes the session before it reaches a window or a control.
//
// While a box is open only the box takes input: keys, clicks, wheels, input-method text and drops
// meant for any other window stop here, and screen readers' requests ask blocks() before they
// act. A press that began before the box opened ends as the box opens, and the release of its
// button reaches nothing. The player's own changes to the box's owner (a move, a resize,
// maximizing or un-maximizing it) are undone, and the window system is asked to offer only closing
// it (closing the main window still ends the program); what the desktop does to it stands (the
// rule is in modalsession.cpp). As the box closes, its owner gets the keyboard straight back. Only
// one box is ever open.
//
// Not Qt's window modality: that would also keep the main window from being closed, and it does
// not reach screen readers' requests or a press already under way.
class ModalSession : public QObject {
    Q_OBJECT
public:
    explicit ModalSession(QObject *parent = nullptr);
    ~ModalSession() override;

    // Shows `box` and returns once the player has closed it; the caller's handler stands still
    // meanwhile while timers and the rest of the program run on. False, at once and without
    // showing it, when another box is open.
    static bool run(MessageDialog &box);

    // The box that is open, or nullptr.
    static QWidget *openBox();
    // Whether input to `target`, a widget or a window, is stopped now.
    static bool blocks(const QObject *target);
    // How many boxes have opened so far.
    static int boxesOpened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool runBox(MessageDialog &box);
    bool filterWhileOpen(QObject *watched, QEvent *event);
    void trackMouse(QObject *watched, const QMouseEvent &event);
    bool swallowsEndedPress(const QMouseEvent &event);

    // At the box's opening: presses end, the owner stays as it is.
    void endPresses();
    void holdOwner();
    // Whether the owner is as it is held.
    bool ownerAsHeld() const;
    // Puts the owner back as it is held: as the box found it, but for what the desktop did.
    void restoreOwner();
    // The same once the window system has finished the change under way.
    void scheduleOwnerRestore();
    void releaseOwner();
    // As the box closes, while it still has the focus: the owner gets it straight back.
    void boxClosing();

    static ModalSession *s_session;

    QPointer<MessageDialog> m_box;
    QPointer<QWidget> m_owner;
    int m_boxesOpened = 0;

    // The owner as it is held, minimized or not.
    QRect m_ownerGeometry;
    Qt::WindowStates m_ownerState;
    // Whether its place was on the screens as the box found it.
    bool m_heldOnTheScreens = false;
    // The states in which the window manager places the window.
    Qt::WindowStates m_placedByTheWindowManager;
    std::unique_ptr<WindowActionsHold> m_heldActions;
    int m_ownerRestores = 0;
    bool m_restoreScheduled = false;
    bool m_ownerResizedMeanwhile = false;

    // The widget that took the last first press, and the buttons held now.
    QPointer<QWidget> m_pressHolder;
    qint64 m_lastPressTimestamp = -1;
    Qt::MouseButtons m_heldButtons;
    // Buttons held when a box opened: their releases and drags reach nothing.
    Qt::MouseButtons m_endedButtons;
    bool m_endingPress = false;
};
