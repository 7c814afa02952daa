#pragma once

#include <QObject>
#include <QPointer>

// Complete for the signals' connections.
#include "ui/platform/messagedialog.h"

// The program's message boxes, one at a time, modal in the program's own way. The program makes
// one session at start-up, before its first window.
//
// While a box is open only the box takes input (InputHold), its owner stays as the player left it
// (WindowHold), and the keyboard goes with the box and back to the owner as it closes (BoxFocus);
// the session makes those pieces, and they, like the rest of the program, follow the session's
// signals. Screen readers' requests ask blocks() before they act.
//
// Not Qt's window modality: that would also keep the main window from being closed, and it does
// not reach screen readers' requests or a press already under way.
class ModalSession : public QObject {
    Q_OBJECT
public:
    explicit ModalSession(QObject *parent = nullptr);
    ~ModalSession() override;

    // The program's session, or nullptr where none was made (tests of a window alone).
    static ModalSession *instance();

    // Shows `box` and returns once the player has closed it; the caller's handler stands still
    // meanwhile while timers and the rest of the program run on. False, at once and without
    // showing it, when another box is open.
    static bool run(MessageDialog &box);

    // The box that is open, or nullptr.
    static MessageDialog *openBox();
    // Whether input to `target`, a widget or a window, is stopped now.
    static bool blocks(const QObject *target);
    // How many boxes have opened so far.
    static int boxesOpened();

signals:
    // A box is about to be shown; `owner` is the window it belongs to, or nullptr.
    void opened(MessageDialog *box, QWidget *owner);
    // The player has closed it; no box is open any more, and the box is still there.
    void closed();

private:
    bool runBox(MessageDialog &box);

    static ModalSession *s_session;

    QPointer<MessageDialog> m_box;
    int m_boxesOpened = 0;
};
