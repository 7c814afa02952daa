#pragma once

#include <algorithm>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// Records what the program tells screen readers, as the platform's bridge would receive it:
// switches accessibility on and takes the bridge's place while it lives.
class AccessibilityRecorder {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    AccessibilityRecorder() {
        s_events.clear();
        m_previous = QAccessible::installUpdateHandler(&AccessibilityRecorder::record);
        // Qt sends accessibility events only while the platform says a screen reader listens;
        // the offscreen platform never does by itself.
        m_wasActive = platform()->isActive();
        platform()->setActive(true);
    }
    ~AccessibilityRecorder() {
        platform()->setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
    }
    AccessibilityRecorder(const AccessibilityRecorder &) = delete;
    AccessibilityRecorder &operator=(const AccessibilityRecorder &) = delete;

    const QList<Event> &events() const { return s_events; }
    void clear() { s_events.clear(); }

    // Events of `type` about `object`.
    qsizetype count(QAccessible::Event type, const QObject *object) const {
        return std::count_if(s_events.cbegin(), s_events.cend(), [&](const Event &event) {
            return event.type == type && event.object == object;
        });
    }

private:
    static QPlatformAccessibility *platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void record(QAccessibleEvent *event) {
        QAccessibleInterface *const iface = event->accessibleInterface();
        s_events.append({event->type(), event->object(),
                         iface != nullptr ? iface->role() : QAccessible::NoRole,
                         iface != nullptr ? iface->text(QAccessible::Name) : QString()});
    }

    static inline QList<Event> s_events;
    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_wasActive = false;
};
