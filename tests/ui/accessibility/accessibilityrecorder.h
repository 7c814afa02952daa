#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// Records what the program tells screen readers, as the platform's bridge receives it: Qt hands
// every accessibility event to the accessibility bridges it loads, and the recorder is one of them,
// linked into the test. It records while it lives.
class AccessibilityRecorder {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    AccessibilityRecorder();
    ~AccessibilityRecorder();
    AccessibilityRecorder(const AccessibilityRecorder &) = delete;
    AccessibilityRecorder &operator=(const AccessibilityRecorder &) = delete;

    const QList<Event> &events() const { return m_events; }
    void clear() { m_events.clear(); }

    // Events of `type` about `object`.
    qsizetype count(QAccessible::Event type, const QObject *object) const;

    // What the bridge passes on.
    void record(QAccessibleEvent *event);

private:
    QList<Event> m_events;
};
