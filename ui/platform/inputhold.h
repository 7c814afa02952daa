#pragma once

#include <QObject>
#include <QPointer>

class MessageDialog;
class ModalSession;
class QMouseEvent;
class QWidget;

// While a box is open, only the box takes input: keys, clicks, wheels, input-method text and drops
// meant for any other window of the program stop here. A press that began before the box opened
// ends as the box opens, and the release of its button reaches nothing.
//
// It watches every input event of the program from the session's making on, since it must know
// which press is under way when a box opens.
class InputHold : public QObject {
public:
    explicit InputHold(ModalSession &session);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boxOpened(MessageDialog *box);
    // The presses under way end: buttons forget that they were pressed.
    void endPresses();
    void trackMouse(QObject *watched, const QMouseEvent &event);
    bool swallowsEndedPress(const QMouseEvent &event);
    bool stops(const QObject *watched, const QEvent &event) const;

    QPointer<MessageDialog> m_box;

    // The widget that took the last first press, and the buttons held now.
    QPointer<QWidget> m_pressHolder;
    qint64 m_lastPressTimestamp = -1;
    Qt::MouseButtons m_heldButtons;
    // Buttons held when a box opened: their releases and drags reach nothing.
    Qt::MouseButtons m_endedButtons;
    bool m_endingPress = false;
};
