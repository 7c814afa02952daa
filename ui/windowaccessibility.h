#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "engine/gamewindow.h"

class Announcer;
class EditField;
class TForm1;

// What the window tells a screen reader beyond what its controls say by themselves: which caption
// names which field, the counters' panel as the window's status bar, the problem on screen as the
// answer field's name during a game, and, without moving the focus from the answer field, each new
// problem and each count that went up. An announcement waits while a message box is open and comes
// once the window is active again, after the screen reader has read the window anew.
class WindowAccessibility : public QObject {
    Q_OBJECT
public:
    explicit WindowAccessibility(TForm1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameControls();
    void textWritten(engine::TextField field);
    void problemShown();
    void countShown(const EditField *countField);
    void scheduleAnnouncement();
    void announcePending();

    TForm1 &m_form;
    Announcer *m_announcer = nullptr;
    QString m_pendingProblem;
    QStringList m_pendingCounts;
    bool m_scheduled = false;
};
