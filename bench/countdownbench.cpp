// How long a game lasts when the window's own countdown timer drives it: 60 ticks should take
// 60 seconds, also on a busy machine. Prints the game's length and the longest and shortest tick.
// Usage: countdown_bench [--busy N], N processes spinning on the machine meanwhile.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ui/application.h"
#include "ui/controls/statictext.h"
#include "ui/look/classicstyle.h"
#include "ui/platform/modalsession.h"
#include "ui/platform/silentalertplayer.h"
#include "ui/tform1.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the moment of every tick of the countdown, before the window handles it; after the last
// one it ends the program, which also closes the summary the tick shows.
class TickRecorder : public QObject {
public:
    TickRecorder(QTimer *countdown, int ticks) : m_ticks(ticks) {
        countdown->installEventFilter(this);
    }

    std::vector<Clock::time_point> times;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Timer && int(times.size()) < m_ticks) {
            times.push_back(Clock::now());
            if (int(times.size()) == m_ticks) {
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

private:
    int m_ticks;
};

// Processes that keep the processor busy until they are stopped.
std::vector<pid_t> startBusyProcesses(int count) {
    std::vector<pid_t> busy;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            volatile unsigned long spin = 0;
            for (;;) {
                spin = spin + 1;
            }
        }
        if (pid > 0) {
            busy.push_back(pid);
        }
    }
    return busy;
}

void stop(const std::vector<pid_t> &processes) {
    for (const pid_t pid : processes) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

int main(int argc, char *argv[]) {
    int busyCount = 0;
    if (argc == 3 && std::strcmp(argv[1], "--busy") == 0) {
        busyCount = std::atoi(argv[2]);
    }
    // Before Qt starts threads of its own.
    const std::vector<pid_t> busy = startBusyProcesses(busyCount);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    prepareApplication();
    QApplication app(argc, argv);
    ClassicStyle::apply();
    ModalSession modalSession;
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    form.show();
    form.activateWindow();
    const QDeadlineTimer deadline(5000);
    while (!form.activated() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    constexpr int ticks = 60;
    TickRecorder recorder(form.Timer1, ticks);
    const Clock::time_point start = Clock::now();
    form.Startmsg->click();
    QApplication::exec();
    stop(busy);

    if (int(recorder.times.size()) != ticks) {
        std::fprintf(stderr, "countdown_bench: %zu ticks instead of %d\n", recorder.times.size(),
                     ticks);
        return 1;
    }
    double longest = 0;
    double shortest = 1e9;
    Clock::time_point previous = start;
    for (const Clock::time_point tick : recorder.times) {
        longest = std::max(longest, seconds(tick - previous));
        shortest = std::min(shortest, seconds(tick - previous));
        previous = tick;
    }
    std::printf("countdown with %d busy processes: game %.4f s, ticks %.4f to %.4f s\n", busyCount,
                seconds(recorder.times.back() - start), shortest, longest);
    return 0;
}
