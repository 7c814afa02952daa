#include <QTest>

#include "ui/controls/editfield.h"
#include "ui/platform/modalsession.h"
#include "windowtestsupport.h"

// Closing the window ends every event loop of the program, so this runs in a process of its own.
class ClosingTest : public QObject {
    Q_OBJECT
    // The program's message boxes, set up as at start-up.
    ModalSession m_modalSession;

private slots:
    void initTestCase() { ClassicStyle::apply(); }
    void closingDuringAMessageBoxEndsTheProgramAtOnce();
};

// Closing the window while a box was open left the game running behind it.
void ClosingTest::closingDuringAMessageBoxEndsTheProgramAtOnce() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts, Qt::Key_Escape);
    bool closed = false;
    closer.whileOpen = [&] { closed = form.close(); };

    typeKey(Qt::Key_V);
    typeText(QString::number(form.game().answer() + 1));
    typeKey(Qt::Key_Return);

    QVERIFY(closed);
    QVERIFY(!form.isVisible());
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    // The game that was under way is abandoned: no countdown, no further box.
    QVERIFY(!form.Timer1->isActive());
    form.Timer1Timer();
    QCOMPARE(closer.boxes.size(), std::size_t(1));
}

QTEST_MAIN(ClosingTest)
#include "closingtest.moc"
