#include "ui/windowaccessibility.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "ui/accessibility/accessiblerelations.h"
#include "ui/accessibility/announcer.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/platform/modalsession.h"

WindowAccessibility::WindowAccessibility(QWidget &window, const WindowControls &controls)
    : QObject(&window),
      m_window(window),
      m_controls(controls),
      m_announcer(new Announcer(&window)) {
    nameControls();
    m_window.installEventFilter(this);
    // What waited for a box to be read is said once it has closed (and the window is active).
    if (const ModalSession *session = ModalSession::instance()) {
        connect(session, &ModalSession::closed, this, &WindowAccessibility::scheduleAnnouncement);
    }
}

void WindowAccessibility::nameControls() {
    const std::pair<QWidget *, QWidget *> labels[] = {
        {m_controls.OperatorBox, m_controls.StaticText1},
        {m_controls.LowEdt, m_controls.StaticText3},
        {m_controls.HighEdt, m_controls.StaticText4},
        {m_controls.TimeLeftEdt, m_controls.Label3},
        {m_controls.RightEdt, m_controls.StaticText8},
        {m_controls.WrongEdt, m_controls.StaticText9},
    };
    for (const auto &[control, label] : labels) {
        accessibility::setLabel(control, label);
    }
    // Where screen readers look when the player asks for the status: seconds left and counts.
    accessibility::setRole(m_controls.Panel1, QAccessible::StatusBar);
    nameAnswerField();
}

// During a game the answer field is named by what stands to its left, the problem and its "=":
// screen readers read the name afresh on focus and on "where am I", where they may keep an older
// description. Out of a game its caption names it. As its name changes, it is never labelled by
// the caption: screen readers keep a relation for a while and would read the caption with the
// problem.
void WindowAccessibility::nameAnswerField() {
    const QString problem = m_controls.EqEdt->text().trimmed();
    m_controls.AnsEdt->setAccessibleName(problem.isEmpty()
                                             ? accessibility::labelText(m_controls.StaticText7)
                                             : problem + QStringLiteral(" ="));
}

void WindowAccessibility::textWritten(engine::TextField field) {
    switch (field) {
        case engine::TextField::EqEdt:
            problemShown();
            break;
        case engine::TextField::RightEdt:
            countShown(m_controls.RightEdt);
            break;
        case engine::TextField::WrongEdt:
            countShown(m_controls.WrongEdt);
            break;
        case engine::TextField::AnsEdt:
        case engine::TextField::TimeLeftEdt:
            break;
    }
}

void WindowAccessibility::problemShown() {
    nameAnswerField();
    const QString problem = m_controls.EqEdt->text().trimmed();
    if (problem.isEmpty()) {
        // The game is over: its summary said it all.
        m_pendingProblem.clear();
        m_pendingCounts.clear();
        return;
    }
    m_pendingProblem = problem;
    scheduleAnnouncement();
}

// A count that went up; a new game setting the counts back to 0 says nothing.
void WindowAccessibility::countShown(const EditField *countField) {
    if (countField->text() == QLatin1String("0")) {
        return;
    }
    const QString caption = accessibility::labelText(accessibility::labelOf(countField));
    m_pendingCounts.append(caption + QLatin1Char(' ') + countField->text());
    scheduleAnnouncement();
}

void WindowAccessibility::scheduleAnnouncement() {
    if (m_scheduled) {
        return;
    }
    m_scheduled = true;
    // After the handler that changed the window, and after the events it caused: a focus change
    // is read first, the announcement cuts it short.
    QTimer::singleShot(0, this, &WindowAccessibility::announcePending);
}

void WindowAccessibility::announcePending() {
    m_scheduled = false;
    if (m_pendingProblem.isEmpty() && m_pendingCounts.isEmpty()) {
        return;
    }
    // Not over a message box being read: its closing, and then the window's activation, bring us
    // back.
    if (ModalSession::openBox() != nullptr || !m_window.isActiveWindow()) {
        return;
    }
    // The problem first: the player can answer as soon as it is heard.
    QStringList parts;
    if (!m_pendingProblem.isEmpty()) {
        parts.append(m_pendingProblem);
    }
    parts += m_pendingCounts;
    m_pendingProblem.clear();
    m_pendingCounts.clear();
    m_announcer->announce(parts.join(QStringLiteral(". ")));
}

bool WindowAccessibility::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_window && event->type() == QEvent::WindowActivate) {
        scheduleAnnouncement();
    }
    return QObject::eventFilter(watched, event);
}
