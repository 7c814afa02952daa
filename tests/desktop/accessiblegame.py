"""The desktop tests' one helper: the game in a private desktop (privatedesktop.py), driven by keys
as a keyboard sends them and read as a screen reader reads it, through the accessibility tree,
with the game's windows as the window system holds them; and the runner that gives every test
class its own desktop.

A test file declares its classes on DesktopTest, each with the desktop it runs in (`pieces`, the
keyword arguments of PrivateDesktop), and ends with `sys.exit(accessiblegame.main(__doc__))`.
CMake gives the program's identity in CALCOLAMPO_CAPTION (the main window's caption) and
CALCOLAMPO_TITLE (every message box's)."""

import contextlib
import importlib
import importlib.util
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time
import traceback
import unittest
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import privatedesktop  # noqa: E402
from privatedesktop import CannotStart, PrivateDesktop, wait_for  # noqa: E402

CAPTION = os.environ.get("CALCOLAMPO_CAPTION", "")
TITLE = os.environ.get("CALCOLAMPO_TITLE", "")
ANSWER_CAPTION = '4. Inserisci la risposta e premi "Invio".'
RANGE_LABEL = ("(intervallo degli operandi per +, -, e \u00d7,\n"
               " intervallo del quoziente per \u00f7)")
ONLY_DIGITS = "Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed"
# Field name -> text at start and whether the player can type into it.
FIELDS = {
    "Minimo": ("0", True),
    "Massimo": ("12", True),
    ANSWER_CAPTION: (" ", True),
    "Secondi rimanenti": ("60", False),
    "Risposte corrette": ("0", False),
    "Risposte sbagliate": ("0", False),
}
OPERATIONS = ["Addizione", "Sottrazione", "Moltiplicazione", "Divisione", "Tutte le operazioni"]
EQUATION = re.compile(r"^(\d+) ([-+\u00d7\u00f7]) (\d+)$")


class _Pyatspi:
    """pyatspi, imported when first used: it finds its bus from the environment as it connects,
    so only once the runner has put the desktop's environment in place."""

    def __getattr__(self, name):
        return getattr(importlib.import_module("pyatspi"), name)


pyatspi = _Pyatspi()


def answer_of(equation):
    match = EQUATION.match(equation)
    if not match:
        raise AssertionError(f"not a problem: {equation!r}")
    left, sign, right = int(match[1]), match[2], int(match[3])
    if sign == "+":
        return left + right
    if sign == "-":
        return left - right
    if sign == "\u00d7":
        return left * right
    return left // right


# --- the accessibility tree ---------------------------------------------------------------

def children(obj):
    return [child for child in obj if child is not None]


def descendants(obj):
    for child in children(obj):
        yield child
        yield from descendants(child)


def has_state(obj, state):
    return obj.getState().contains(state)


def text_of(obj):
    return obj.queryText().getText(0, -1)


def targets(obj, relation):
    found = []
    for rel in obj.getRelationSet():
        if rel.getRelationType() == relation:
            found += [rel.getTarget(i) for i in range(rel.getNTargets())]
    return found


def action_names(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def first(objects, what):
    for obj in objects:
        return obj
    raise LookupError(what)


def alert_text(alert):
    return "".join(o.name for o in descendants(alert)
                   if o.getRole() == pyatspi.ROLE_LABEL and has_state(o, pyatspi.STATE_SHOWING))


def holds(condition, what, seconds=1.0):
    """Fails as soon as condition() is false within the seconds given: for what must not happen,
    where nothing tells that it will not."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise AssertionError(f"no longer {what}")
        time.sleep(0.05)


def centre_of(obj):
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


# --- the window system ----------------------------------------------------------------------

class Geometry:
    """A rectangle of the screen, in pixels."""

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def __eq__(self, other):
        return vars(self) == vars(other)

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y}"


class WindowSystem:
    """The desktop's X display (XWayland's under a compositor) as a window manager and its
    programs see it; keys and the pointer go in where a keyboard's and a mouse's would."""

    def __init__(self, desktop):
        self.desktop = desktop

    def run(self, *args, input_display=False):
        env = dict(self.desktop.env)
        if input_display:
            env["DISPLAY"] = env.get("XVFB_DISPLAY", env["DISPLAY"])
        return subprocess.run(args, env=env, capture_output=True, check=False,
                              timeout=privatedesktop.STEP_TIMEOUT)

    def check(self, *args, input_display=False):
        result = self.run(*args, input_display=input_display)
        if result.returncode != 0:
            raise AssertionError(f"{' '.join(args)}: {result.stderr.decode().strip()}")
        return result.stdout.decode()

    def xdotool(self, *args):
        """xdotool's keys and pointer, into the X server a compositor takes them from."""
        return self.run("xdotool", *args, input_display=True)

    def keys(self, *names):
        """Keys as a keyboard sends them."""
        result = self.xdotool("key", "--delay", "40", *names)
        if result.returncode != 0:
            raise AssertionError(f"xdotool key {names}: {result.stderr!r}")

    def windows(self, pid, name):
        """The ids of the visible windows of process pid named exactly name, newest last."""
        found = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                         f"^{re.escape(name)}$")
        return [int(window) for window in found.stdout.split()]

    def property(self, window, name):
        """A property's value as xprop prints it, or None where the window has none."""
        line = self.check("xprop", *(["-id", str(window)] if window else ["-root"]), name)
        value = re.match(r"[^(:=]*(\([^)]*\))?(:| =) *(.*)", line.strip())[3]
        return None if value in ("not found.", "no such atom on any window.") else value

    def text_property(self, window, name):
        """A text property exactly as the window system holds it (UTF-8 for _NET_WM_NAME)."""
        value = self.property(window, name)
        return json.loads(value) if value and value.startswith('"') else value

    def numbers(self, window, name):
        value = self.property(window, name)
        return [int(number, 0) for number in re.findall(r"0x[0-9a-f]+|\d+", value or "")]

    def geometry(self, window):
        """Where the window's client area is on the screen."""
        info = self.check("xwininfo", "-id", str(window))
        field = {key.strip(): value.strip() for key, _, value in
                 (line.partition(":") for line in info.splitlines())}
        return Geometry(int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"]),
                        int(field["Width"]), int(field["Height"]))

    def frame(self, window):
        """Where the window's frame is: its client area and the decorations the window manager
        says it drew around it."""
        client = self.geometry(window)
        left, right, top, bottom = (self.numbers(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0])
        return Geometry(client.x - left, client.y - top, client.width + left + right,
                        client.height + top + bottom)

    def screen(self):
        width, height = map(int, self.check("xdotool", "getdisplaygeometry").split())
        return Geometry(0, 0, width, height)

    def work_area(self):
        """The screen less the window manager's panels, where it publishes it; else the screen."""
        area = self.numbers(None, "_NET_WORKAREA")
        return Geometry(*area[:4]) if area else self.screen()

    def state(self, window):
        """The window's _NET_WM_STATE atoms, without their prefix."""
        value = self.property(window, "_NET_WM_STATE") or ""
        return {atom.strip().removeprefix("_NET_WM_STATE_") for atom in value.split(",")
                if atom.strip()}

    def allowed_actions(self, window):
        value = self.property(window, "_NET_WM_ALLOWED_ACTIONS") or ""
        return {atom.strip().removeprefix("_NET_WM_ACTION_") for atom in value.split(",")
                if atom.strip()}

    @contextlib.contextmanager
    def spy(self, window, name):
        """Watches the window's state while the block runs: gives a function that returns every
        state the window system has held since the block began, as state() reads them."""
        spy = subprocess.Popen(["xprop", "-spy", "-id", str(window), name], env=self.desktop.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(spy.stdout), daemon=True)
        reader.start()
        # xprop prints the state as it is first, once it watches.
        wait_for(lambda: lines, f"xprop watching {name}")

        def states():
            return [{atom.strip().removeprefix("_NET_WM_STATE_")
                     for atom in line.partition("=")[2].split(",") if atom.strip()}
                    for line in list(lines)]
        try:
            yield states
        finally:
            spy.terminate()
            spy.wait()
            reader.join()

    @contextlib.contextmanager
    def screen_pixels(self):
        """Gives a function that returns a digest of a rectangle's pixels as the screen shows
        them, composited where a compositor draws the X server's screen."""
        reader = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "screenpixels.py")], text=True,
            env=dict(self.desktop.env, GDK_BACKEND="x11",
                     DISPLAY=self.desktop.env.get("XVFB_DISPLAY", self.desktop.env["DISPLAY"])),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)

        def pixels(place):
            reader.stdin.write(f"{place.x} {place.y} {place.width} {place.height}\n")
            reader.stdin.flush()
            return reader.stdout.readline()
        try:
            yield pixels
        finally:
            reader.stdin.close()
            reader.wait()

    def active_window(self):
        return next(iter(self.numbers(None, "_NET_ACTIVE_WINDOW")), 0)

    def focus(self):
        """The window that has the keyboard focus of the display."""
        return int(self.check("xdotool", "getwindowfocus", "-f").strip() or 0)


# --- the program ---------------------------------------------------------------------------

class Program:
    """The game, running in the desktop, as the accessibility bus and the window system show it."""

    def __init__(self, desktop, binary, env=None):
        """env adds to the desktop's environment; a variable given None is taken away."""
        self.desktop = desktop
        self.windows = WindowSystem(desktop)
        environment = dict(desktop.env, **(env or {}))
        environment = {key: value for key, value in environment.items() if value is not None}
        self.log = desktop.path(f"program-{len(os.listdir(desktop.path('.')))}.log")
        with open(self.log, "w", encoding="utf-8") as log:
            self.process = desktop.start([binary], env=environment,
                                         stdout=subprocess.DEVNULL, stderr=log)
        self.app = wait_for(self._application, "the program on the accessibility bus")
        self.frame = wait_for(lambda: first(
            (c for c in children(self.app) if c.getRole() == pyatspi.ROLE_FRAME), "frame"),
            "the main window")
        wait_for(lambda: has_state(self.frame, pyatspi.STATE_ACTIVE), "the window to be active")
        # The first activation sets the range label: the window is ready for the player.
        wait_for(lambda: self.label(RANGE_LABEL), "the first activation")

    def _application(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}: "
                                 f"{self.said()!r}")
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def close(self):
        self.desktop.stop(self.process)

    def said(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()[-2000:]

    # What the window system holds.

    def main_window(self):
        return wait_for(lambda: self.windows.windows(self.process.pid, CAPTION)[-1:],
                        "the main window on the display")[0]

    def box_window(self):
        return wait_for(lambda: self.windows.windows(self.process.pid, TITLE)[-1:],
                        "the box on the display")[0]

    def ended(self):
        return self.process.poll() is not None

    # What the accessibility tree holds.

    def find(self, predicate, root=None, what="an object"):
        return first((o for o in descendants(root or self.frame) if predicate(o)), what)

    def label(self, name):
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name == name,
                         what=f"label {name!r}")

    def field(self, name):
        """The field named name; ANSWER_CAPTION gives the answer field in and out of a game."""
        if name == ANSWER_CAPTION:
            return self.answer_field()
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == name,
                         what=f"field {name!r}")

    def answer_field(self):
        """The field the player types answers in: named by its caption out of a game, by the
        problem and its "=" ("7 + 4 =") during one."""
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_TEXT
                         and has_state(o, pyatspi.STATE_EDITABLE)
                         and (o.name == ANSWER_CAPTION or o.name.endswith(" =")),
                         what="the answer field")

    def equation_field(self):
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_TEXT and not o.name,
                         what="the equation field")

    def equation(self):
        return text_of(self.equation_field()).strip()

    def announcement(self):
        notification = self.find(lambda o: o.getRole() == pyatspi.ROLE_NOTIFICATION,
                                 root=self.frame, what="the notification")
        return children(notification)[0].name

    def problem_announced(self, suffix=""):
        """Waits for the announcement of a new problem followed by suffix, and returns the
        problem, checked against the equation field. A new problem may repeat the one before: the
        announcement, which also carries the count that went up, tells them apart."""
        def announced():
            text = self.announcement()
            return text.endswith(suffix) and text[:len(text) - len(suffix)]
        try:
            problem = wait_for(announced, f"a problem announced with {suffix!r}")
        except AssertionError as error:
            raise AssertionError(f"{error}; {self.state()}") from None
        if self.equation() != problem:
            raise AssertionError(f"announced {problem!r}, shown {self.equation()!r}")
        return problem

    def state(self):
        """What the player would find now, to tell why a wait failed."""
        fields = {name: text_of(self.field(name)) for name in FIELDS}
        alerts = [alert_text(w) for w in children(self.app) if w.getRole() == pyatspi.ROLE_ALERT]
        return (f"announced {self.announcement()!r}, problem {self.equation()!r}, "
                f"fields {fields!r}, alerts {alerts!r}, the program wrote {self.said()!r}")

    def alert(self):
        return first((w for w in children(self.app) if w.getRole() == pyatspi.ROLE_ALERT
                      and has_state(w, pyatspi.STATE_SHOWING)), "an alert")

    def no_alert(self):
        return not any(w.getRole() == pyatspi.ROLE_ALERT and has_state(w, pyatspi.STATE_SHOWING)
                       for w in children(self.app))

    def close_alert(self, key="Return"):
        """Closes the open message box with key, once the box has the keyboard (a key pressed
        before would go to the main window), and returns the role and name of what had the focus
        in it."""
        alert = wait_for(self.alert, "a message box")
        focus = wait_for(lambda: self.focused(root=alert), "the focus in the message box")
        focused = (focus.getRole(), focus.name)
        self.keys(key)
        wait_for(self.no_alert, "the message box to close")
        return focused

    def focused(self, root=None):
        return self.find(lambda o: has_state(o, pyatspi.STATE_FOCUSED), root=root,
                         what="the focus")

    def wait_focus_on(self, obj, what):
        wait_for(lambda: has_state(obj, pyatspi.STATE_FOCUSED), f"the focus on {what}")

    # The player's keys and pointer.

    def keys(self, *names):
        self.windows.keys(*names)

    def xdotool(self, *args):
        return self.windows.xdotool(*args)

    def type_number(self, number):
        self.keys(*(("minus" if c == "-" else c) for c in str(number)))

    def click(self, obj):
        x, y = centre_of(obj)
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    # Steps of a game.

    def start_game(self):
        """V starts a game: returns the answer field, which has the focus, with the first problem
        shown."""
        self.keys("v")
        answer = self.answer_field()
        self.wait_focus_on(answer, "the answer field")
        wait_for(self.equation, "the first problem")
        return answer

    def digits_right_after_boxes(self, trials, right_after):
        """Starts a game and types a 7 right_after seconds after a box closes, trials times;
        returns how many reached the answer field then. A 7 that did not is typed again once the
        window has the keyboard back, and must land then: nothing is left lost or half done."""
        answer = self.start_game()
        landed = 0
        for trial in range(trials):
            self.open_box()
            self.keys("Return")
            time.sleep(right_after)
            self.keys("7")
            try:
                wait_for(lambda: text_of(answer) == "7", "the 7 in the answer field", timeout=5)
                landed += 1
            except AssertionError:
                if text_of(answer) != "":
                    raise AssertionError(f"trial {trial}: {text_of(answer)!r} in the answer field")
                wait_for(self.no_alert, "no box")
                self.keys("7")
                wait_for(lambda: text_of(answer) == "7", "the 7 typed again", timeout=20)
            if not self.no_alert():
                raise AssertionError(f"trial {trial}: a box after the 7: {self.state()}")
            self.keys("BackSpace")
            wait_for(lambda: text_of(answer) == "", "the answer field emptied")
        return landed

    def keyboard_back_after_box(self, answer):
        """Closes the open box with Enter and types a 7 every tenth of a second until one reaches
        the empty answer field: returns the seconds from Enter until then. Only 7s may land (one
        typed as the keyboard came back may follow the first), and no box may open."""
        self.keys("Return")
        closed = time.monotonic()

        def landed():
            if text_of(answer):
                return True
            self.keys("7")
            return False
        wait_for(landed, "a 7 in the answer field", timeout=20, interval=0.1)
        delay = time.monotonic() - closed
        holds(self.no_alert, "no box")
        if set(text_of(answer)) != {"7"}:
            raise AssertionError(f"{text_of(answer)!r} in the answer field")
        return delay

    def open_box(self):
        """A letter in the answer field brings a box; returns it once it has the keyboard."""
        self.keys("x")
        alert = wait_for(self.alert, "the box")
        wait_for(lambda: self.focused(root=alert), "the focus in the box")
        return alert


# --- the runner ------------------------------------------------------------------------------

# The exit status by which ctest counts a test as skipped.
SKIP = 77


class DesktopTest(unittest.TestCase):
    """Tests that run in one private desktop, made of `pieces` (PrivateDesktop's keyword
    arguments; None for no desktop at all), started for the class alone."""
    pieces = {}
    # Set by the runner: the running desktop and the program under test.
    desktop = None
    binary = None

    def program(self, **env):
        """The game, started for this test and ended with it."""
        program = Program(self.desktop, self.binary, env=env)
        self.addCleanup(program.close)
        return program


def _run(suite):
    """Runs the suite; returns each test method's outcome: ok, FAIL, skip, xfail (the failure
    expected) or XPASS."""
    def method(test):
        return getattr(test, "test_case", test)._testMethodName
    outcome = {method(test): "ok" for test in suite}
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stderr).run(suite)
    for kind, tests in (("skip", result.skipped), ("xfail", result.expectedFailures),
                        ("XPASS", [(t, "") for t in result.unexpectedSuccesses]),
                        ("FAIL", result.failures + result.errors)):
        for test, _ in tests:
            outcome[method(test)] = kind
    return outcome


def _run_class(test_class, tools):
    """Runs one class in its desktop: returns each test's outcome, or why the desktop could not
    be had ("missing": the tools not found; "cannot start": what did not)."""
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(test_class)
    if test_class.pieces is None:
        return {"outcome": _run(suite)}
    desktop = PrivateDesktop(**test_class.pieces)
    missing = desktop.missing_tools(tools)
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("python3-pyatspi")
    if missing:
        return {"missing": f"missing {', '.join(missing)}"}
    try:
        with desktop:
            test_class.desktop = desktop
            for key in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
                os.environ.pop(key, None)
            os.environ.update(desktop.env)
            warnings.filterwarnings("ignore", category=DeprecationWarning)
            return {"outcome": _run(suite)}
    except CannotStart as error:
        return {"cannot start": f"{desktop.window_manager} cannot start here: {error}"}


def _print_table(classes, outcomes):
    names = list(dict.fromkeys(name for c in classes for name in outcomes.get(c.__name__, {})))
    if not names:
        return
    columns = [c.__name__ for c in classes]
    width = max(len(name) for name in names)
    lines = ["".join([" " * width, *(f"  {c:>10}" for c in columns)])]
    for name in names:
        cells = (outcomes.get(c, {}).get(name, "-") for c in columns)
        lines.append("".join([name.ljust(width), *(f"  {cell:>10}" for cell in cells)]))
    print("\n".join(lines), file=sys.stderr)


def _in_own_process(run):
    """Runs run() in a child process and returns the dictionary it returned, or the error that
    ended it."""
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        os.close(read_end)
        status = 1
        try:
            report = run()
            with os.fdopen(write_end, "w") as pipe:
                json.dump(report, pipe)
            status = 0
        except BaseException:  # noqa: BLE001 - told, and the parent counts it as a failure
            traceback.print_exc()
        finally:
            sys.stderr.flush()
            os._exit(status)
    os.close(write_end)
    # Stopped from outside, the parent stops the child, which ends its desktop.
    def stop(*_):
        os.kill(pid, signal.SIGTERM)
        sys.exit(1)
    signal.signal(signal.SIGTERM, stop)
    with os.fdopen(read_end) as pipe:
        text = pipe.read()
    _, status = os.waitpid(pid, 0)
    try:
        return json.loads(text)
    except ValueError:
        return {"error": f"ended with status {os.waitstatus_to_exitcode(status)} before it "
                         "reported"}


def main(doc, tools=()):
    """Runs the DesktopTest classes of the calling script, each in its own desktop, one after the
    other; prints how long each took and a table of every test's outcome on every desktop.

    Usage: SCRIPT PROGRAM [CLASS...] (all classes by default). Exits 0 when every test passed,
    1 on a failure, 77 (skipped) when a desktop could not be had and nothing failed: a tool is
    missing (a failure where the test command requires them, CALCOLAMPO_REQUIRE_E2E=1), or a
    window manager cannot start on this machine."""
    script = sys.modules["__main__"]
    classes = [c for c in vars(script).values()
               if isinstance(c, type) and issubclass(c, DesktopTest) and c is not DesktopTest
               and c.__module__ == "__main__" and unittest.defaultTestLoader.getTestCaseNames(c)]
    by_name = {c.__name__: c for c in classes}
    if len(sys.argv) < 2 or not set(sys.argv[2:]) <= set(by_name) or not CAPTION or not TITLE:
        print(doc, file=sys.stderr)
        return 2
    DesktopTest.binary = os.path.abspath(sys.argv[1])
    chosen = [by_name[name] for name in sys.argv[2:]] or classes
    # Everything the desktops start ends with this process, and their files in /tmp stay theirs.
    privatedesktop.isolate(keep=[HERE, DesktopTest.binary, os.getcwd()])

    required = os.environ.get("CALCOLAMPO_REQUIRE_E2E") == "1"
    outcomes, failed, unavailable = {}, False, []
    for test_class in chosen:
        began = time.monotonic()
        name = test_class.__name__
        report = _in_own_process(lambda: _run_class(test_class, tools))
        tests = unittest.defaultTestLoader.getTestCaseNames(test_class)
        if "outcome" in report:
            outcomes[name] = report["outcome"]
            failed = failed or any(o in ("FAIL", "XPASS") for o in report["outcome"].values())
        elif "cannot start" in report or "missing" in report and not required:
            print(f"SKIPPED {name}: {report.get('missing') or report['cannot start']}",
                  file=sys.stderr)
            unavailable.append(name)
            outcomes[name] = {test: "skip" for test in tests}
        else:
            print(f"FAILED {name}: {report.get('missing') or report['error']}", file=sys.stderr)
            failed = True
            outcomes[name] = {test: "FAIL" for test in tests}
        print(f"{name}: {len(tests)} tests in {time.monotonic() - began:.1f} s", file=sys.stderr)
    _print_table(chosen, outcomes)
    if failed:
        return 1
    if unavailable:
        print(f"skipped, no desktop for: {', '.join(unavailable)}", file=sys.stderr)
        return SKIP
    return 0
