// What the window's frames cost: rescaling its content, and rescaling and repainting it, at the
// design size, full HD, 4K and 8K; the first frame after maximizing, which draws every font for the
// first time; a drag of the window's border across the sizes between; and a digit typed into the
// answer field; and, as the floor under a full repaint, a plain widget of the same size that only
// fills itself. The repeated rescales alternate between the size and the size one pixel smaller
// each way, so that every iteration is one rescale.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include <QFontInfo>
#include <QKeyEvent>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/support/windowpixels.h"
#include "ui/application.h"
#include "ui/controls/editfield.h"
#include "ui/controls/statictext.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/look/classicstyle.h"
#include "ui/platform/silentalertplayer.h"
#include "ui/tform1.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A frame that leaves out a text or an edge is a fault, not a result: the window is repainted once
// more in the state of the timed frames, and that frame is read back.
void checkDrawn(benchmark::State &state, QWidget &window) {
    const QImage pixels = windowpixels::paint(window);
    if (pixels.isNull()) {
        state.SkipWithError("the window has no image to read");
        return;
    }
    const QStringList faults =
        windowpixels::textFaults(window, pixels) + windowpixels::edgeFaults(window, pixels);
    if (!faults.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("drawn wrong: ") + faults.join(u"; ")));
    }
}

// Times `repaint` once an iteration; the window's pending events, the platform's replies to the
// frame among them, are handled between frames, untimed, as after a real one.
template <typename Repaint>
void timeFrames(benchmark::State &state, Repaint repaint) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        repaint();
        state.SetIterationTime(secondsSince(start));
        QCoreApplication::processEvents();
    }
}

// Counts the paint events a widget receives: a repaint that paints nothing measures nothing.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    qint64 count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

// Shows `window` and activates it, as at start-up: where no window manager runs, nobody else
// does. Returns once it is on screen and `ready` holds, or after 5 s.
template <typename Ready>
void showActivated(QWidget &window, Ready ready) {
    window.show();
    window.activateWindow();
    const QDeadlineTimer deadline(5000);
    while ((!window.windowHandle()->isExposed() || !ready()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The window shown at its design size and activated, as at start-up, during a game with part of
// an answer typed: every text the player sees is on screen.
struct ShownWindow {
    ShownWindow() {
        showActivated(form, [this] { return form.activated(); });
        form.Startmsg->click();
        // No tick may change the picture between frames.
        form.Timer1->stop();
        form.AnsEdt->insert(QStringLiteral("12"));
        QCoreApplication::processEvents();
    }

    SilentAlertPlayer alerts;
    TForm1 form{alerts};
};

QSize sizeOf(const benchmark::State &state) {
    return {int(state.range(0)), int(state.range(1))};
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
        if (timed == Timed::Rescale) {
            state.SetIterationTime(secondsSince(start));
        }
        form.repaint();
        if (timed == Timed::RescaleAndRepaint) {
            state.SetIterationTime(secondsSince(start));
        }
        QCoreApplication::processEvents();
    }

    if (form.Schermo->size() != (atSize ? size : neighbour)) {
        state.SkipWithError("the content panel did not follow the window");
    }
    if (painted.count < state.iterations()) {
        state.SkipWithError("the window was not repainted");
    }
    checkDrawn(state, form);
}

void rescale(benchmark::State &state) {
    resizeWindow(state, Timed::Rescale);
}

void rescaleAndRepaint(benchmark::State &state) {
    resizeWindow(state, Timed::RescaleAndRepaint);
}

// The faces and sizes the window's texts are drawn in: each distinct one is a font Qt makes.
int distinctFonts(const QWidget &window) {
    QSet<QString> fonts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QFontInfo drawn(widget->font());
        fonts.insert(QStringLiteral("%1 %2 %3 %4")
                         .arg(drawn.family())
                         .arg(drawn.weight())
                         .arg(drawn.italic())
                         .arg(drawn.pixelSize()));
    }
    return int(fonts.size());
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
    if (painted.count == 0) {
        state.SkipWithError("the window was not repainted");
    }
    state.counters["fonts"] = distinctFonts(form);
    checkDrawn(state, form);
}

// For comparison: a full repaint at a fixed size, without a rescale: every widget of the window
// paints again, as when the window's look changes. Qt paints each over the pixels its opaque
// children leave, and a widget's own repaint() would leave its opaque children as they are.
void repaint(benchmark::State &state) {
    ShownWindow window;
    TForm1 &form = window.form;
    form.resize(sizeOf(state));
    QCoreApplication::processEvents();
    const PaintCounter painted(form.EqEdt);
    const QList<QWidget *> widgets = form.findChildren<QWidget *>();
    timeFrames(state, [&] {
        for (QWidget *widget : widgets) {
            widget->update();
        }
        form.repaint();
    });
    if (painted.count < state.iterations()) {
        state.SkipWithError("the window was not repainted");
    }
    checkDrawn(state, form);
}

// The floor under the window's frames: a plain widget that fills itself with the panel's colour
// and nothing else, painted and handed to the window system the same way.
struct BareWidget {
    explicit BareWidget(QSize size) {
        widget.setAutoFillBackground(true);
        setPaletteColor(widget, QPalette::Window, face);
        widget.resize(size);
        showActivated(widget, [] { return true; });
        QCoreApplication::processEvents();
    }

    // Fails the benchmark unless the widget's last frame is filled to its corners.
    void checkFilled(benchmark::State &state) {
        const QImage pixels = windowpixels::paint(widget);
        const QSize drawn = widget.size() * widget.devicePixelRatio();
        const QPoint corner(drawn.width() - 1, drawn.height() - 1);
        if (pixels.width() < drawn.width() || pixels.height() < drawn.height() ||
            pixels.pixelColor(0, 0) != face || pixels.pixelColor(corner) != face ||
            pixels.pixelColor(corner / 2) != face) {
            state.SkipWithError("the widget was not filled");
        }
    }

    const QColor face = ClassicStyle::systemColor(ClassicStyle::clBtnFace);
    QWidget widget;
};

// A full repaint of the plain widget at the same size.
void bareRepaint(benchmark::State &state) {
    BareWidget bare(sizeOf(state));
    const PaintCounter painted(&bare.widget);
    timeFrames(state, [&] { bare.widget.repaint(); });
    if (painted.count < state.iterations()) {
        state.SkipWithError("the widget was not repainted");
    }
    bare.checkFilled(state);
}

// The plain widget's first frame at the size, from the window's design size: a new backing store
// of the size, filled once. Run it in a fresh process per sample, as firstFrame.
void bareFirstFrame(benchmark::State &state) {
    BareWidget bare(TForm1::DesignClientSize);
    const PaintCounter painted(&bare.widget);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bare.widget.resize(sizeOf(state));
        bare.widget.repaint();
        state.SetIterationTime(secondsSince(start));
    }
    if (painted.count == 0) {
        state.SkipWithError("the widget was not repainted");
    }
    bare.checkFilled(state);
}

// Dragging a window's border from 640 x 480 to 3840 x 2160 and back, 8 pixels of width a step:
// each step is one resize and one full repaint of `window`, which repaints `painted` each time.
// `check` reads a frame drawn at the largest size and the last one. Reports the median, 95th
// percentile and worst frame.
template <typename Check>
void sweep(benchmark::State &state, QWidget &window, QWidget &repainted, Check check) {
    const QSize from(640, 480);
    const QSize to(3840, 2160);
    constexpr int stepWidth = 8;
    const int steps = (to.width() - from.width()) / stepWidth;
    const auto sizeAt = [&](int step) { return from + (to - from) * step / steps; };
    window.resize(from);
    QCoreApplication::processEvents();
    const PaintCounter painted(&repainted);
    std::vector<double> frames;
    for (auto _ : state) {
        for (int i = 1; i <= 2 * steps; ++i) {
            const QSize size = sizeAt(i <= steps ? i : 2 * steps - i);
            const auto start = std::chrono::steady_clock::now();
            window.resize(size);
            window.repaint();
            frames.push_back(secondsSince(start));
            QCoreApplication::processEvents();
            if (i == steps) {
                check();
            }
        }
        double total = 0;
        for (const double frame : frames) {
            total += frame;
        }
        state.SetIterationTime(total);
    }
    if (painted.count < qint64(frames.size())) {
        state.SkipWithError("the window was not repainted at every step");
    }
    check();
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double fraction) {
        return 1000 * frames.at(std::min(frames.size() - 1, size_t(fraction * frames.size())));
    };
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["worst_ms"] = 1000 * frames.back();
}

// The window's border dragged: each step is one rescale and one full repaint, most with font sizes
// not drawn before.
void dragSweep(benchmark::State &state) {
    ShownWindow window;
    sweep(state, window.form, *window.form.EqEdt, [&] { checkDrawn(state, window.form); });
}

// The plain widget dragged the same way: a new backing store at every step, filled once.
void bareDragSweep(benchmark::State &state) {
    BareWidget bare(QSize(640, 480));
    sweep(state, bare.widget, bare.widget, [&] { bare.checkFilled(state); });
}

// A digit typed into the answer field during a game, through the window's key routing, until the
// field has repainted; a Backspace, untimed, takes it away again.
void keystroke(benchmark::State &state) {
    ShownWindow window;
    TForm1 &form = window.form;
    form.resize(sizeOf(state));
    QCoreApplication::processEvents();
    const PaintCounter painted(form.AnsEdt);
    const auto type = [&](Qt::Key key, const QString &text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    };
    for (auto _ : state) {
        const qint64 before = painted.count;
        const auto start = std::chrono::steady_clock::now();
        type(Qt::Key_7, QStringLiteral("7"));
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        if (painted.count == before) {
            state.SkipWithError("the answer field was not repainted");
            break;
        }
        type(Qt::Key_Backspace, QStringLiteral("\b"));
        QCoreApplication::processEvents();
    }
    if (QApplication::focusWidget() != form.AnsEdt || form.AnsEdt->text() != QStringLiteral("12")) {
        state.SkipWithError("the keys did not reach the answer field");
    }
    checkDrawn(state, form);
}

void sizes(benchmark::internal::Benchmark *benchmark) {
    benchmark->ArgNames({"width", "height"})
        ->Args({TForm1::DesignClientSize.width(), TForm1::DesignClientSize.height()})
        ->Args({1920, 1080})
        ->Args({3840, 2160})
        ->Args({7680, 4320})
        ->Unit(benchmark::kMillisecond);
}

// Full HD and 4K, where a window is maximized.
void maximizedSizes(benchmark::internal::Benchmark *benchmark) {
    benchmark->ArgNames({"width", "height"})
        ->Args({1920, 1080})
        ->Args({3840, 2160})
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

// The untimed half of each iteration would stretch an automatic iteration count to minutes.
BENCHMARK(rescale)->Apply(sizes)->UseManualTime()->Iterations(100);
BENCHMARK(rescaleAndRepaint)->Apply(sizes)->UseManualTime()->Iterations(100);
BENCHMARK(repaint)->Apply(sizes)->UseManualTime()->Iterations(100);
BENCHMARK(bareRepaint)->Apply(sizes)->UseManualTime()->Iterations(100);
BENCHMARK(dragSweep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(bareDragSweep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(keystroke)->Apply(maximizedSizes)->UseManualTime()->Iterations(200);
// One sample a process: the script runs each size in fresh processes.
BENCHMARK(firstFrame)->Apply(maximizedSizes)->UseManualTime()->Iterations(1)->Repetitions(1);
BENCHMARK(bareFirstFrame)->Apply(maximizedSizes)->UseManualTime()->Iterations(1)->Repetitions(1);

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    prepareApplication();
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ClassicStyle::apply();
    benchmark::AddCustomContext("qt", qVersion());
    benchmark::AddCustomContext("qpa", QGuiApplication::platformName().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
