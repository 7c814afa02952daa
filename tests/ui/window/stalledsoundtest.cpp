#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tests/ui/platform/gatedsoundbackend.h"
#include "ui/controls/editfield.h"
#include "ui/platform/canberraalertplayer.h"
#include "ui/platform/modalsession.h"
#include "windowtestsupport.h"

// The real alert player over a sound system that never returns from playing. Closing the window
// ends every event loop of the program, so this runs in a process of its own.
class StalledSoundTest : public QObject {
    Q_OBJECT
    // The program's message boxes, set up as at start-up.
    ModalSession m_modalSession;

private slots:
    void initTestCase() { ClassicStyle::apply(); }
    void boxesAppearAndClosingExitsWhileASoundNeverEnds();
};

// Catches a window that waits for a stuck sound before its message box, or a program that hangs
// on quitting behind it.
void StalledSoundTest::boxesAppearAndClosingExitsWhileASoundNeverEnds() {
    auto gate = std::make_shared<gated::Gate>();
    auto player =
        std::make_unique<CanberraAlertPlayer>(std::make_unique<gated::GatedBackend>(gate));
    // Only counts the boxes; the sounds go to the stuck player.
    RecordingAlertPlayer unused;
    auto form = std::make_unique<TForm1>(*player);
    BoxCloser closer(*form, unused);
    bool insideWhileBoxOpen = false;
    closer.whileOpen = [&] {
        {
            const std::scoped_lock lock(gate->mutex);
            insideWhileBoxOpen = gate->inside;
        }
        form->close();
    };

    const auto play = [&] {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // A digit before any game: the asterisk alert, which the sound system never finishes.
        form->AnsEdt->setFocus(Qt::OtherFocusReason);
        typeKey(Qt::Key_5);
        QVERIFY(gate->waitUntil([&] { return gate->inside; }));
        // A wrong answer: the exclamation alert waits behind it, its box must not.
        typeKey(Qt::Key_V);
        typeText(QString::number(form->game().answer() + 1));
        typeKey(Qt::Key_Return);
    };
    QTimer::singleShot(0, form.get(), [&] {
        play();
        if (QTest::currentTestFailed()) {
            QCoreApplication::exit(1);
        }
    });
    // A box that never comes would leave the loop running: give up long before the suite does.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(2); });
    const int exitCode = QApplication::exec();

    QCOMPARE(exitCode, 0);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(closer.boxes[0].text.startsWith(QStringLiteral("Mi spiace")));
    QVERIFY(insideWhileBoxOpen);
    form.reset();
    // Quitting does not wait for the sound under way.
    player.reset();
    {
        const std::scoped_lock lock(gate->mutex);
        QVERIFY(gate->inside);
        QVERIFY(!gate->destroyed);
    }
    gate->release();
    QVERIFY(gate->waitUntil([&] { return gate->destroyed; }));
}

QTEST_MAIN(StalledSoundTest)
#include "stalledsoundtest.moc"
