#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>

#include "ui/platform/windowmanager.h"

class MessageDialog;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class InputRequest;

// The one way in for the player's input and a screen reader's requests: every input event of the
// program passes here before it reaches a window or a control.
//
// While a message box is open only the box takes input: keys, clicks, wheels, input-method text,
// drops and screen readers' requests meant for any other window are stopped here. A press that
// began before the box opened ends when the box opens, and the release of its button is not
// delivered anywhere. The box's owner keeps its size, place and state, and the window system is
// asked to offer only closing it (closing the main window still ends the program). Only one box
// is ever open.
//
// Outside a box, a window with rules for its typed characters gives the gate a Router: every
// character typed into that window, by a key, an input method's committed text or a screen
// reader's text, goes through the window's handlers first, then to the control it was typed into;
// a screen reader's focus request moves the focus as the window moves it.
class InputGate : public QObject {
    Q_OBJECT
public:
    class Router {
    public:
        virtual ~Router() = default;
        // The window's own handlers for a character typed into `target`: `key` is 0 on return
        // when they consumed it.
        virtual void windowCharacter(QWidget *target, unsigned char &key) = 0;
        // The character on to the control that has the focus: its own filter, then its edit.
        virtual void controlCharacter(QWidget *target, unsigned char key) = 0;
        // The keyboard focus to `target`, with the window's rules for the control that loses it.
        virtual void moveFocus(QWidget *target) = 0;
        // Where text typed into `target`, an edit box, goes: the characters from `start` to
        // `end` selected.
        virtual void selectForTyping(QWidget *target, int start, int end) = 0;
    };

    // The application's gate, watching from the first call on. The application object must exist.
    static InputGate &instance();

    // The window whose characters go through `router`; nullptr ends that.
    void setRouter(QWidget *window, Router *router);

    // Shows `box` and returns once the player has closed it; the caller's handler stands still
    // meanwhile while timers and the rest of the program run on. False, at once and without
    // showing it, when another box is open.
    bool runModal(MessageDialog &box);

    // The box that is open, or nullptr.
    QWidget *openBox() const;
    // Whether input to `target`, a widget or a window, is stopped now.
    bool blocks(const QObject *target) const;
    // How many boxes have opened so far.
    int boxesOpened() const { return m_boxesOpened; }

    // Posts a screen reader's request to `target`; false, and nothing posted, when a box stops
    // input to it. The request meets the gate again when it arrives.
    bool request(QWidget *target, InputRequest *request);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit InputGate(QObject *parent);

    bool filterWhileOpen(QObject *watched, QEvent *event);
    void trackMouse(QObject *watched, const QMouseEvent &event);
    bool swallowsEndedPress(const QMouseEvent &event);
    bool route(QWidget *target, QEvent *event);
    bool routeKey(QWidget *target, const QKeyEvent &event);
    void routeText(QWidget *target, const std::string &characters);
    bool routeRequest(QWidget *target, const InputRequest &request);

    // At the box's opening: presses end, the owner stays as it is.
    void endPresses();
    void holdOwner();
    void restoreOwner();
    void releaseOwner();
    // As the box closes, while it still has the focus: the owner gets it straight back.
    void boxClosing();

    QPointer<QWidget> m_routedWindow;
    Router *m_router = nullptr;

    QPointer<MessageDialog> m_box;
    QPointer<QWidget> m_owner;
    int m_boxesOpened = 0;

    // The owner as the box found it.
    QRect m_ownerGeometry;
    Qt::WindowStates m_ownerState;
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
