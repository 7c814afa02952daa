#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "accessibilityrecorder.h"
#include "ui/accessibility/accessibleinterfaces.h"
#include "ui/accessibility/announcer.h"
#include "ui/look/classicstyle.h"

class AnnouncerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ClassicStyle::apply();
        installAccessibleInterfaces();
    }

    // Catches an announcement that is not heard (no notification becomes showing, or it carries no
    // text), or it moves the focus away from where the player types.
    void eachAnnouncementShowsANotificationWithItsText() {
        AccessibilityRecorder recorder;
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *announcer = new Announcer(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QAccessibleInterface *const notification = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QVERIFY(notification->state().invisible);

        for (const QString &text : {QStringLiteral("7 + 4"), QStringLiteral("7 + 4")}) {
            recorder.clear();
            announcer->announce(text);
            // Shown anew each time, so that the same text twice is heard twice.
            QCOMPARE(recorder.count(QAccessible::ObjectShow, announcer), 1);
            QVERIFY(!notification->state().invisible);
            QCOMPARE(notification->childCount(), 1);
            QAccessibleInterface *const label = notification->child(0);
            QCOMPARE(label->role(), QAccessible::StaticText);
            QCOMPARE(label->text(QAccessible::Name), text);
            QVERIFY(label->relations().isEmpty());
            QCOMPARE(QApplication::focusWidget(), edit);
        }
    }

    // Catches an announcer that shows up on screen or takes a click meant for what is under it.
    void drawsNothingAndTakesNoInput() {
        QWidget window;
        window.resize(200, 100);
        window.setAutoFillBackground(true);
        auto *edit = new QLineEdit(&window);
        edit->setGeometry(0, 0, 200, 30);
        auto *announcer = new Announcer(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage before = window.grab().toImage();
        announcer->announce(QStringLiteral("QUANTE OPERAZIONI RIESCI A RISOLVERE?"));
        QCOMPARE(window.grab().toImage(), before);
        QCOMPARE(window.childAt(1, 1), edit);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(AnnouncerTest)
#include "announcertest.moc"
