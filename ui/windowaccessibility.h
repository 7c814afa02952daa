#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "engine/gamewindow.h"
#include "ui/windowcontrols.h"

class Announcer;
class QWidget;

// What the window tells a screen reader beyond what its controls say by themselves: which caption
// names which field, the counters' panel as the window's status bar, the problem on screen as the
// answer field's name during a game, and, without moving the focus from the answer field, each new
// problem and each count that went up. An announcement waits while a message box is open and comes
// once the window is active again, after the screen reader has read the window anew.
class WindowAccessibility : public QObject {
    Q_OBJECT
public:
    WindowAccessibility(QWidget &window, const WindowControls &controls);

    // What the game writes, not what changes: a new problem may be the same as the one before.
    void textWritten(engine::TextField field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameControls();
    void nameAnswerField();
    void problemShown();
    void countShown(const EditField *countField);
    void scheduleAnnouncement();
    void announcePending();

    QWidget &m_window;
    const WindowControls &m_controls;
    Announcer *m_announcer = nullptr;
    QString m_pendingProblem;
    QStringList m_pendingCounts;
    bool m_scheduled = false;
};
