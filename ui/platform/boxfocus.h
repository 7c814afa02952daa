#pragma once

#include <QObject>
#include <QPointer>

class MessageDialog;
class ModalSession;
class QWidget;

// The keyboard goes with the box: while it is open, another window of the program that is
// activated (the player clicks it, the window manager shows it again) hands the activation back
// to the box; as the box closes, while it still has the focus, its owner gets the focus straight
// back, so that no key typed after it goes astray.
class BoxFocus : public QObject {
public:
    explicit BoxFocus(ModalSession &session);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opened(MessageDialog *box, QWidget *owner);
    void closed();
    void boxClosing();

    QPointer<MessageDialog> m_box;
    QPointer<QWidget> m_owner;
};
