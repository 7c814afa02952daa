// Renders the window in the middle of a game into a PNG for the documentation.
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdint>
#include <cstdio>

#include "ui/application.h"
#include "ui/controls/editfield.h"
#include "ui/controls/statictext.h"
#include "ui/platform/silentalertplayer.h"
#include "ui/tform1.h"

namespace {

// Any fixed state gives the same problems on every run; this one ends on a two-digit answer.
constexpr std::uint32_t Seed = 20240611;
constexpr int RightAnswers = 9;
constexpr int Ticks = 13;  // the countdown reads 47

void typeIntoAnswerField(TForm1 &form, const QString &digits) {
    QTest::keyClicks(form.AnsEdt, digits);
}

void answerRight(TForm1 &form) {
    typeIntoAnswerField(form, QString::number(form.game().answer()));
    QTest::keyClick(form.AnsEdt, Qt::Key_Return);
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    configureApplication();
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot.png");

    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    // The design size rather than maximized: the picture shows the window as it was laid out.
    form.resize(TForm1::DesignClientSize);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form) || !form.activated()) {
        std::fputs("calcolampo_screenshot: the window never became active\n", stderr);
        return 1;
    }
    // The first activation seeded the generator from the clock.
    form.random().setState(Seed);

    form.Startmsg->click();
    // The countdown ticks only when told to, so that it reads the same on every run.
    form.Timer1->stop();
    for (int tick = 0; tick < Ticks; ++tick) {
        if (tick < RightAnswers) {
            answerRight(form);
        }
        form.gameWindow().tick();
    }
    const QString answer = QString::number(form.game().answer());
    typeIntoAnswerField(form, answer.size() > 1 ? answer.chopped(1) : answer);
    QApplication::processEvents();

    const QPixmap picture = form.grab();
    if (!picture.save(output, "PNG")) {
        std::fprintf(stderr, "calcolampo_screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s: %d x %d\n", qPrintable(output), picture.width(), picture.height());
    return 0;
}
