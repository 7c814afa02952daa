// How fast the game's window comes up, and in how much memory, against a bare Qt window that fills
// the same screen area: both programs are started in turn on the X server given in DISPLAY, in the
// order A B B A A B ..., measured from outside in the same way, and reported as medians and as the
// ratios of each run's two starts with their spread.
//
// For each start: the time from fork to the first picture at the screen's centre (the first damage
// there that leaves the root's colour); the time to the finished first frame (the last damage
// before the screen stands still: a program that paints its window in more than one go, as both do
// when they are activated, is done only then); the processor time; and the peak resident memory
// the kernel reports for the child when it is ended after the settle time. The screen is watched
// through the X server's damage reports on the root window, so that nothing is added to the
// programs and nothing polls the server while they start. Each start is checked: the colour at
// the centre, the window filling the screen and holding the focus, and no pixel changing after
// the finished frame.
//
// Usage: startup_bench [--runs N] [--settle-ms MS] [--log FILE] [--trace]
//                      LABEL=PROGRAM[,RRGGBB] LABEL=PROGRAM[,RRGGBB]
// The ratios are the first program's over the second's; RRGGBB is the colour a program's window
// must show at the screen's centre.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr xcb_window_t NoWindow = XCB_WINDOW_NONE;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

struct Program {
    std::string label;
    std::string path;
    std::optional<std::uint32_t> colour;
};

struct Options {
    int runs = 10;
    double settleMs = 1000;
    std::string log = "/dev/null";
    // Prints every damaged rectangle as it comes.
    bool trace = false;
};

struct Sample {
    double firstMs = 0;
    double finishedMs = 0;
    int paints = 0;
    // Repaints after the finished frame that changed no pixel.
    int idleRepaints = 0;
    double peakMiB = 0;
    // Processor time, user and system, until the program was ended: less disturbed by other
    // processes than the times above.
    double cpuMs = 0;
    std::uint32_t centre = 0;
    std::vector<std::string> faults;
};

// Damage bursts closer than this belong to one paint of the window.
constexpr double PaintGapMs = 3.0;
// The picture is finished once nothing was drawn for this long; shorter than the half period of a
// blinking caret, which repaints without changing the finished picture while it is hidden.
constexpr double QuietMs = 300.0;
// How long a start may take before it counts as failed.
constexpr double StartTimeoutMs = 30000.0;

// The X server's screen, watched for every change drawn on it.
class Screen {
public:
    Screen() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            throw std::runtime_error("cannot connect to the X server in DISPLAY");
        }
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
        m_root = screen->root;
        m_width = screen->width_in_pixels;
        m_height = screen->height_in_pixels;
        checkPixelFormat(setup, screen->root_depth);

        const auto *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (damage == nullptr || !damage->present) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        owned(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        // Damage on the root window reports what is drawn into any window on the screen.
        const xcb_damage_damage_t id = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, id, m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
        m_background = centrePixel();
    }
    ~Screen() { xcb_disconnect(m_connection); }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t background() const { return m_background; }

    // The colour at the screen's centre as 0xRRGGBB.
    std::uint32_t centrePixel() {
        auto image =
            owned(xcb_get_image_reply(m_connection,
                                      xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                                    m_width / 2, m_height / 2, 1, 1, ~0u),
                                      nullptr));
        if (!image) {
            throw std::runtime_error("cannot read the screen");
        }
        const std::uint8_t *bgrx = xcb_get_image_data(image.get());
        return std::uint32_t(bgrx[2]) << 16 | std::uint32_t(bgrx[1]) << 8 | bgrx[0];
    }

    // The whole screen, as the X server holds it.
    using Picture = ReplyPtr<xcb_get_image_reply_t>;
    Picture picture() {
        auto image =
            owned(xcb_get_image_reply(m_connection,
                                      xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                                    0, 0, m_width, m_height, 0xffffffu),
                                      nullptr));
        if (!image) {
            throw std::runtime_error("cannot read the screen");
        }
        return image;
    }

    static long differingPixels(const Picture &a, const Picture &b) {
        const auto *p = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(a.get()));
        const auto *q = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(b.get()));
        const int n =
            std::min(xcb_get_image_data_length(a.get()), xcb_get_image_data_length(b.get())) / 4;
        long count = 0;
        for (int i = 0; i < n; ++i) {
            count += (p[i] & 0xffffffu) != (q[i] & 0xffffffu);
        }
        return count;
    }

    // Waits until `until` or the X connection has something, and returns the damaged rectangles
    // that arrived, each with the time it was read.
    struct Damage {
        Clock::time_point at;
        xcb_rectangle_t area;
    };
    std::vector<Damage> waitForDamage(Clock::time_point until) {
        std::vector<Damage> found;
        collect(found);
        if (!found.empty()) {
            return found;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - Clock::now() + std::chrono::microseconds(999));
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        if (left.count() > 0) {
            poll(&fd, 1, int(left.count()));
        }
        collect(found);
        return found;
    }

    bool coversCentre(const xcb_rectangle_t &area) const {
        const int x = m_width / 2;
        const int y = m_height / 2;
        return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
    }

    // The top-level window under the screen's centre, if any.
    xcb_window_t windowAtCentre() {
        auto reply = owned(xcb_translate_coordinates_reply(
            m_connection,
            xcb_translate_coordinates(m_connection, m_root, m_root, m_width / 2, m_height / 2),
            nullptr));
        return reply ? reply->child : NoWindow;
    }

    std::optional<xcb_rectangle_t> geometry(xcb_window_t window) {
        auto reply = owned(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        if (!reply) {
            return std::nullopt;
        }
        return xcb_rectangle_t{reply->x, reply->y, reply->width, reply->height};
    }

    xcb_window_t inputFocus() {
        auto reply = owned(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return reply ? reply->focus : NoWindow;
    }

private:
    void collect(std::vector<Damage> &found) {
        const Clock::time_point now = Clock::now();
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == m_damageEvent) {
                const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                found.push_back({now, damage->area});
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection)) {
            throw std::runtime_error("lost the connection to the X server");
        }
    }

    // The centre pixel is read as four bytes, blue first.
    static void checkPixelFormat(const xcb_setup_t *setup, std::uint8_t depth) {
        bool fourBytes = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
            if (it.data->depth == depth) {
                fourBytes = it.data->bits_per_pixel == 32;
            }
        }
        if (depth != 24 || !fourBytes || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
            throw std::runtime_error("the screen must have 24-bit colour in 32-bit pixels");
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = NoWindow;
    int m_width = 0;
    int m_height = 0;
    std::uint8_t m_damageEvent = 0;
    std::uint32_t m_background = 0;
};

// Both programs get the same environment: this one's, with the X server in DISPLAY and without
// what would make Qt pick another platform.
std::vector<char *> childEnvironment() {
    std::vector<char *> environment;
    for (char **variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("WAYLAND_DISPLAY=")) {
            continue;
        }
        environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    return environment;
}

pid_t start(const Program &program, const std::string &log) {
    std::vector<char *> environment = childEnvironment();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in >= 0 && out >= 0) {
            dup2(in, STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        char *const argv[] = {const_cast<char *>(program.path.c_str()), nullptr};
        execve(program.path.c_str(), argv, environment.data());
        _exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    return pid;
}

std::string hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour & 0xffffffu);
    return text;
}

// Starts the program, watches it come up, checks what it shows and ends it after the settle time.
Sample measure(Screen &screen, const Program &program, const Options &options) {
    screen.waitForDamage(Clock::now());  // drops what is left of the previous start
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program, options.log);

    Sample sample;
    std::optional<Clock::time_point> first;
    std::optional<Clock::time_point> previous;
    Screen::Picture finished(nullptr, &std::free);
    Clock::time_point until = started + std::chrono::milliseconds(int(StartTimeoutMs));
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= until) {
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            throw std::runtime_error(program.label + " ended before it was measured");
        }
        if (first && !finished && msBetween(*previous, now) >= QuietMs) {
            sample.finishedMs = msBetween(started, *previous);
            finished = screen.picture();
        }
        for (const auto &damage : screen.waitForDamage(std::min(
                 until, first && !finished ? *previous + std::chrono::milliseconds(int(QuietMs))
                                           : now + std::chrono::milliseconds(50)))) {
            if (options.trace) {
                std::printf("       %8.2f ms  damage %4d,%4d %4dx%4d\n",
                            msBetween(started, damage.at), damage.area.x, damage.area.y,
                            damage.area.width, damage.area.height);
            }
            if (finished) {
                ++sample.idleRepaints;
                continue;
            }
            if (!previous || msBetween(*previous, damage.at) > PaintGapMs) {
                ++sample.paints;
            }
            previous = damage.at;
            if (!first && screen.coversCentre(damage.area)) {
                const std::uint32_t centre = screen.centrePixel();
                if (centre != screen.background()) {
                    first = damage.at;
                    sample.firstMs = msBetween(started, *first);
                    sample.centre = centre;
                    until =
                        *first + std::chrono::microseconds(std::int64_t(options.settleMs * 1000));
                }
            }
        }
    }
    if (!first) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error(program.label + " showed nothing at the screen's centre");
    }

    // What the first frame showed, where it stands, whether it was activated and whether it was
    // the picture that stays.
    if (program.colour && sample.centre != *program.colour) {
        sample.faults.push_back("the centre shows " + hex(sample.centre) + ", not " +
                                hex(*program.colour));
    }
    const xcb_window_t window = screen.windowAtCentre();
    const auto bounds = screen.geometry(window);
    if (!bounds || bounds->x != 0 || bounds->y != 0 || bounds->width != screen.width() ||
        bounds->height != screen.height()) {
        sample.faults.push_back("the window does not fill the screen");
    }
    if (window == NoWindow || screen.inputFocus() != window) {
        sample.faults.push_back("the window does not have the focus");
    }
    if (!finished) {
        sample.faults.push_back("the picture never stood still for " +
                                std::to_string(int(QuietMs)) + " ms");
    } else if (const long changed = Screen::differingPixels(finished, screen.picture())) {
        sample.faults.push_back(std::to_string(changed) +
                                " pixels changed after the finished frame");
    }
    // The next child is a copy of this process until it runs its program, and its peak memory
    // counts from there.
    finished.reset();

    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        throw std::runtime_error("lost " + program.label);
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) {
        sample.faults.push_back("it ended on its own before it was terminated");
    }
    sample.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes
    const auto ms = [](const timeval &t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    sample.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);

    // The next start begins on the bare root again.
    const Clock::time_point cleared = Clock::now() + std::chrono::seconds(10);
    while (screen.centrePixel() != screen.background() && Clock::now() < cleared) {
        screen.waitForDamage(Clock::now() + std::chrono::milliseconds(10));
    }
    Clock::time_point quiet = Clock::now();
    while (msBetween(quiet, Clock::now()) < QuietMs && Clock::now() < cleared) {
        if (!screen.waitForDamage(quiet + std::chrono::milliseconds(int(QuietMs))).empty()) {
            quiet = Clock::now();
        }
    }
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Program parseProgram(const std::string &argument) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
        throw std::runtime_error("a program is given as LABEL=PROGRAM[,RRGGBB]: " + argument);
    }
    Program program{argument.substr(0, equals), argument.substr(equals + 1), std::nullopt};
    if (const auto comma = program.path.rfind(','); comma != std::string::npos) {
        program.colour = std::uint32_t(std::stoul(program.path.substr(comma + 1), nullptr, 16));
        program.path.resize(comma);
    }
    if (access(program.path.c_str(), X_OK) != 0) {
        throw std::runtime_error("cannot run " + program.path);
    }
    return program;
}

void printMedian(const std::string &name, double value) {
    std::printf("  %-66s %8.3f\n", name.c_str(), value);
}

int run(int argc, char **argv) {
    Options options;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            options.runs = std::stoi(argv[++i]);
        } else if (argument == "--settle-ms" && i + 1 < argc) {
            options.settleMs = std::stod(argv[++i]);
        } else if (argument == "--log" && i + 1 < argc) {
            options.log = argv[++i];
        } else if (argument == "--trace") {
            options.trace = true;
        } else {
            programs.push_back(parseProgram(argument));
        }
    }
    if (programs.size() != 2 || options.runs < 1 || options.settleMs < 2 * QuietMs) {
        throw std::runtime_error(
            "usage: startup_bench [--runs N] [--settle-ms MS] [--log FILE] [--trace] "
            "LABEL=PROGRAM[,RRGGBB] LABEL=PROGRAM[,RRGGBB]");
    }

    Screen screen;
    std::printf("Start-up on a %d x %d screen, %d runs each, alternated, %.0f ms settle time\n",
                screen.width(), screen.height(), options.runs, options.settleMs);
    // One start of each, not counted, fills the file cache and the font cache.
    for (const Program &program : programs) {
        measure(screen, program, options);
    }

    std::vector<std::vector<Sample>> samples(programs.size());
    int faults = 0;
    for (int i = 0; i < options.runs; ++i) {
        // A B, then B A: in every two runs each program goes first once, so that neither always
        // follows the other.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t which = i % 2 ? programs.size() - 1 - k : k;
            const Program &program = programs[which];
            Sample sample = measure(screen, program, options);
            std::printf(
                "  %2d %-6s first picture %7.1f ms  finished %7.1f ms  %d paint(s) +%d idle  "
                "cpu %6.1f ms  peak %6.1f MiB  centre %s%s\n",
                i + 1, program.label.c_str(), sample.firstMs, sample.finishedMs, sample.paints,
                sample.idleRepaints, sample.cpuMs, sample.peakMiB, hex(sample.centre).c_str(),
                sample.faults.empty() ? "" : "  FAULT:");
            for (const std::string &fault : sample.faults) {
                std::printf("       %s\n", fault.c_str());
            }
            faults += int(sample.faults.size());
            samples[which].push_back(std::move(sample));
        }
    }

    const auto medianOf = [&](std::size_t which, double Sample::*field) {
        std::vector<double> values;
        for (const Sample &sample : samples[which]) {
            values.push_back(sample.*field);
        }
        return median(values);
    };
    std::printf("\nMedians of %d runs:\n", options.runs);
    for (std::size_t which = 0; which < programs.size(); ++which) {
        const std::string &label = programs[which].label;
        printMedian("startup/" + label + "/firstPicture_ms", medianOf(which, &Sample::firstMs));
        printMedian("startup/" + label + "/finishedFrame_ms", medianOf(which, &Sample::finishedMs));
        printMedian("startup/" + label + "/processorTime_ms", medianOf(which, &Sample::cpuMs));
        printMedian("startup/" + label + "/peakMemory_MiB", medianOf(which, &Sample::peakMiB));
    }
    // Each run's two starts follow each other, so their ratio leaves out what changed on the
    // machine between runs; the quartiles of those ratios show how far one run may stray.
    const auto printRatio = [&](const std::string &name, double Sample::*field) {
        std::vector<double> ratios;
        for (int i = 0; i < options.runs; ++i) {
            ratios.push_back(samples[0][i].*field / samples[1][i].*field);
        }
        std::sort(ratios.begin(), ratios.end());
        const auto quartile = [&](double q) {
            return ratios[std::size_t(std::lround(q * double(ratios.size() - 1)))];
        };
        std::printf(
            "  %-66s %8.3f  (quartiles %.3f to %.3f)\n",
            ("startup/ratio " + programs[0].label + "/" + programs[1].label + "/" + name).c_str(),
            median(ratios), quartile(0.25), quartile(0.75));
    };
    std::printf("Ratios of the two starts of each run, median:\n");
    printRatio("finishedFrame", &Sample::finishedMs);
    printRatio("processorTime", &Sample::cpuMs);
    printRatio("peakMemory", &Sample::peakMiB);
    if (faults > 0) {
        std::fprintf(stderr, "startup_bench: %d fault(s) in what the programs showed\n", faults);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
}
