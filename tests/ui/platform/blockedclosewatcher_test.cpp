/*
 * Feeds hand-made X client messages to BlockedCloseWatcher and checks that its callback runs when
 * a modal box blocks the watched window and that window is asked to close. The table test calls
 * the filter directly, one condition changed at a time. The other two tests cover the watcher's
 * registration with the event dispatcher and its behaviour when it is given no atoms.
 */
#include <cstdint>
#include <memory>

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QGuiApplication>
#include <QtTest>

#include <xcb/xproto.h>

#include "ui/platform/blockedclosewatcher.h"

namespace {

// The watcher receives these same numbers that the events carry, so the two match without asking
// an X server. wmTakeFocus has to differ from both.
constexpr BlockedCloseWatcher::Atoms atoms{301, 302};
constexpr std::uint32_t wmTakeFocus = 303;
// The window manager delivers its requests with SendEvent, which sets this bit.
constexpr std::uint8_t sentEvent = 0x80;

// With the default flags, response_type is 33 | 0x80 = 161. Format 32 means the data is read as
// 32-bit words, the first of which names the protocol.
xcb_client_message_event_t clientMessage(WId window, std::uint32_t protocol,
                                         std::uint8_t flags = sentEvent) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE | flags;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = atoms.wmProtocols;
    event.data.data32[0] = protocol;
    return event;
}

}  // namespace

class BlockedCloseWatcherTest : public QObject {
    Q_OBJECT
private slots:
    void closeRequest_data() {
        QTest::addColumn<QString>("box");  // "", "application", "window" or "other window"
        QTest::addColumn<QByteArray>("eventType");
        QTest::addColumn<bool>("toWatched");
        QTest::addColumn<uint>("protocol");
        QTest::addColumn<std::uint8_t>("flags");
        QTest::addColumn<bool>("called");
        const QByteArray xcb = "xcb_generic_event_t";
        const uint close = atoms.wmDeleteWindow;
        QTest::newRow("close while a box is open")
            << "application" << xcb << true << close << sentEvent << true;
        QTest::newRow("close while a box modal to the window is open")
            << "window" << xcb << true << close << sentEvent << true;
        // Here response_type is plain 33, so the event must be recognised whether or not the high
        // bit is set.
        QTest::newRow("close without the sent-event bit")
            << "application" << xcb << true << close << std::uint8_t(0) << true;
        QTest::newRow("no box open") << "" << xcb << true << close << sentEvent << false;
        // A window-modal box blocks only its own parent, so the watched window can still handle
        // its close request itself.
        QTest::newRow("box modal to another window")
            << "other window" << xcb << true << close << sentEvent << false;
        QTest::newRow("close sent to another window")
            << "application" << xcb << false << close << sentEvent << false;
        QTest::newRow("another protocol")
            << "application" << xcb << true << uint(wmTakeFocus) << sentEvent << false;
        // The message behind the pointer is still a matching close request, so only the type name
        // can make the filter refuse it.
        QTest::newRow("not an X event") << "application" << QByteArray("windows_generic_MSG")
                                        << true << close << sentEvent << false;
    }
    void closeRequest() {
        QFETCH(QString, box);
        QFETCH(QByteArray, eventType);
        QFETCH(bool, toWatched);
        QFETCH(uint, protocol);
        QFETCH(std::uint8_t, flags);
        QFETCH(bool, called);
        QWidget window;
        window.show();
        QWidget other;
        other.show();
        // Declared after both windows so that it is destroyed before them; a parent destroyed
        // first would delete the dialog, and the pointer would then delete it again.
        std::unique_ptr<QDialog> dialog;
        if (!box.isEmpty()) {
            dialog = std::make_unique<QDialog>(box == "other window" ? &other : &window);
            dialog->setWindowModality(box == "application" ? Qt::ApplicationModal
                                                           : Qt::WindowModal);
            dialog->show();
            // Confirms that Qt counts the box as modal, so that the "other window" row cannot pass
            // merely because nothing was blocking.
            QVERIFY(QGuiApplication::modalWindow());
        }
        int calls = 0;
        BlockedCloseWatcher watcher(
            &window, [&] { ++calls; }, atoms);
        auto event = clientMessage((toWatched ? window : other).winId(), protocol, flags);
        const bool filtered = watcher.nativeEventFilter(eventType, &event, nullptr);
        QCOMPARE(calls, called ? 1 : 0);
        // The filter's result must agree with the callback: a reported request is consumed, and
        // everything else is left for Qt to handle.
        QCOMPARE(filtered, called);
    }

    // Fault: the watcher left uninstalled, so closing the window still does nothing while a
    // box is open.
    void installedForItsLifetime() {
        QWidget window;
        window.show();
        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        int calls = 0;
        auto event = clientMessage(window.winId(), atoms.wmDeleteWindow);
        auto *dispatcher = QAbstractEventDispatcher::instance();
        {
            BlockedCloseWatcher watcher(
                &window, [&] { ++calls; }, atoms);
            QVERIFY(dispatcher->filterNativeEvent("xcb_generic_event_t", &event, nullptr));
        }
        // The same event goes through the dispatcher again once the watcher is destroyed. It must
        // now pass unfiltered, and the count of 1 below covers both deliveries.
        QVERIFY(!dispatcher->filterNativeEvent("xcb_generic_event_t", &event, nullptr));
        QCOMPARE(calls, 1);
    }

    // Fault: the atoms looked up through an X connection that another platform lacks.
    void withoutAnXServerNothingHappens() {
        QWidget window;
        window.show();
        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        int calls = 0;
        // The box and the event are the same as in the test above, where the filter accepts them;
        // the only difference is that no atoms are passed in.
        BlockedCloseWatcher watcher(&window, [&] { ++calls; });
        auto event = clientMessage(window.winId(), atoms.wmDeleteWindow);
        QVERIFY(!watcher.nativeEventFilter("xcb_generic_event_t", &event, nullptr));
        QCOMPARE(calls, 0);
    }
};

QTEST_MAIN(BlockedCloseWatcherTest)
#include "blockedclosewatcher_test.moc"
