// What it costs to rescale the window's content, and to rescale and repaint it, at the design size,
// full HD and 4K. The repeated rescales alternate between the size and the size one pixel smaller
// each way, so that every iteration is one rescale; the first frame after maximizing is measured
// apart, since it is the only one that draws every font for the first time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include <chrono>

#include "tests/support/windowpixels.h"
#include "ui/controls/classiclook.h"
#include "ui/controls/editbox.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/platform/alertplayer.h"
#include "ui/tform1.h"

namespace {

class SilentAlerts : public AlertPlayer {
public:
    void play(engine::Alert) override {}
};

// A frame that leaves out a text or an edge is a fault, not a result: read once what the timed
// frames drew.
void checkDrawn(benchmark::State &state, QWidget &window) {
    const QImage pixels = windowpixels::paint(window);
    const QStringList faults =
        windowpixels::textFaults(window, pixels) + windowpixels::edgeFaults(window, pixels);
    if (pixels.isNull())
        state.SkipWithError("the window has no image to read");
    else if (!faults.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("drawn wrong: ") + faults.join(u"; ")));
}

// Counts the paint events a widget receives: a repaint that paints nothing measures nothing.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    qint64 count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The window shown at its design size and activated, as at start-up, during a game with part of
// an answer typed: every text the player sees is on screen.
struct ShownWindow {
    ShownWindow() {
        form.show();
        const QDeadlineTimer deadline(5000);
        while ((!form.windowHandle()->isExposed() || !form.activated()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        form.StartmsgClickClick();
        // No tick may change the picture between frames.
        form.Timer1->stop();
        form.AnsEdt->insert(QStringLiteral("12"));
        QCoreApplication::processEvents();
    }

    SilentAlerts alerts;
    TForm1 form{alerts};
};

QSize sizeOf(const benchmark::State &state) {
    return {int(state.range(0)), int(state.range(1))};
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum class Timed { Rescale, RescaleAndRepaint };

// Both variants do the same work per iteration: the resize, a full repaint, then the window's
// pending events (the platform's expose of the new size). Only the timed part differs.
void resizeWindow(benchmark::State &state, Timed timed) {
    const QSize size = sizeOf(state);
    const QSize neighbour = size - QSize(1, 1);
    ShownWindow window;
    TForm1 &form = window.form;
    form.resize(neighbour);
    QCoreApplication::processEvents();

    const PaintCounter painted(form.EqEdt);
    bool atSize = false;
    for (auto _ : state) {
        atSize = !atSize;
        const auto start = std::chrono::steady_clock::now();
        form.resize(atSize ? size : neighbour);
        if (timed == Timed::Rescale)
            state.SetIterationTime(secondsSince(start));
        form.repaint();
        if (timed == Timed::RescaleAndRepaint)
            state.SetIterationTime(secondsSince(start));
        QCoreApplication::processEvents();
    }

    if (form.Schermo->size() != (atSize ? size : neighbour))
        state.SkipWithError("the content panel did not follow the window");
    if (painted.count < state.iterations())
        state.SkipWithError("the window was not repainted");
    checkDrawn(state, form);
}

void rescale(benchmark::State &state) {
    resizeWindow(state, Timed::Rescale);
}

void rescaleAndRepaint(benchmark::State &state) {
    resizeWindow(state, Timed::RescaleAndRepaint);
}

// Maximizing the window on a large screen: one rescale from the design size and the first repaint,
// with every font at a size not drawn before in the process. Run it in a fresh process per sample.
void firstFrame(benchmark::State &state) {
    ShownWindow window;
    TForm1 &form = window.form;
    const PaintCounter painted(form.EqEdt);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        form.resize(sizeOf(state));
        form.repaint();
        state.SetIterationTime(secondsSince(start));
    }
    if (painted.count == 0)
        state.SkipWithError("the window was not repainted");
    checkDrawn(state, form);
}

// For comparison: a full repaint at a fixed size, without a rescale. The content panel is what the
// user sees; the window under it is never painted.
void repaint(benchmark::State &state) {
    ShownWindow window;
    TForm1 &form = window.form;
    form.resize(sizeOf(state));
    QCoreApplication::processEvents();
    const PaintCounter painted(form.EqEdt);
    for (auto _ : state)
        form.Schermo->repaint();
    if (painted.count < state.iterations())
        state.SkipWithError("the window was not repainted");
    checkDrawn(state, form);
}

void sizes(benchmark::internal::Benchmark *benchmark) {
    benchmark->ArgNames({"width", "height"})
        ->Args({TForm1::DesignClientSize.width(), TForm1::DesignClientSize.height()})
        ->Args({1920, 1080})
        ->Args({3840, 2160})
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

// The untimed half of each iteration would stretch an automatic iteration count to minutes.
BENCHMARK(rescale)->Apply(sizes)->UseManualTime()->Iterations(100);
BENCHMARK(rescaleAndRepaint)->Apply(sizes)->UseManualTime()->Iterations(100);
BENCHMARK(repaint)->Apply(sizes);
BENCHMARK(firstFrame)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ClassicLook::apply();
    benchmark::AddCustomContext("qt", qVersion());
    benchmark::AddCustomContext("qpa", QGuiApplication::platformName().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
