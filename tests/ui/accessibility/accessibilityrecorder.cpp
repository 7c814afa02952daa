#include "accessibilityrecorder.h"

#include <QAccessibleBridge>
#include <QtPlugin>

#include <algorithm>

namespace {

AccessibilityRecorder *listening = nullptr;

class RecordingBridge;
// Qt deletes the bridges it made only where the platform cleans up its accessibility, which the
// platforms the tests run on do not: the bridge left then is deleted as the program ends.
RecordingBridge *madeBridge = nullptr;

class RecordingBridge : public QAccessibleBridge {
public:
    ~RecordingBridge() override {
        if (madeBridge == this) {
            madeBridge = nullptr;
        }
    }
    void setRootObject(QAccessibleInterface *) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override {
        if (listening != nullptr) {
            listening->record(event);
        }
    }
};

struct LeftBridge {
    ~LeftBridge() { delete madeBridge; }
} const leftBridge;

}  // namespace

// Found by Qt as any accessibility bridge is, among the plugins linked into the program.
class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessibilityrecorder.json")
public:
    QAccessibleBridge *create(const QString &) override {
        madeBridge = new RecordingBridge;
        return madeBridge;
    }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

AccessibilityRecorder::AccessibilityRecorder() {
    listening = this;
}

AccessibilityRecorder::~AccessibilityRecorder() {
    listening = nullptr;
}

qsizetype AccessibilityRecorder::count(QAccessible::Event type, const QObject *object) const {
    return std::count_if(m_events.cbegin(), m_events.cend(), [&](const Event &event) {
        return event.type == type && event.object == object;
    });
}

void AccessibilityRecorder::record(QAccessibleEvent *event) {
    QAccessibleInterface *const iface = event->accessibleInterface();
    m_events.append({event->type(), event->object(),
                     iface != nullptr ? iface->role() : QAccessible::NoRole,
                     iface != nullptr ? iface->text(QAccessible::Name) : QString()});
}

#include "accessibilityrecorder.moc"
