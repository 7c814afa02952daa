"""The game as the accessibility bus shows it, for the end-to-end tests: what a screen reader reads
of the window (texts, boxes, message boxes, the focus) and the player's keys, in a private desktop
(privatedesktop.py). Call bind(desktop) once the desktop runs, before anything is read: pyatspi
finds its bus from the environment when it first connects. CMake gives the program's identity in
CALCOLAMPO_CAPTION (the main window's caption) and CALCOLAMPO_TITLE (every message box's)."""

import importlib.util
import os
import re
import signal
import subprocess
import sys
import warnings

import privatedesktop
from privatedesktop import wait_for

pyatspi = None

CAPTION = os.environ.get("CALCOLAMPO_CAPTION", "")
TITLE = os.environ.get("CALCOLAMPO_TITLE", "")
ANSWER_CAPTION = '4. Inserisci la risposta e premi "Invio".'
RANGE_LABEL = ("(intervallo degli operandi per +, -, e \u00d7,\n"
               " intervallo del quoziente per \u00f7)")
# Box name -> text at start and whether the player can type into it.
BOXES = {
    "Minimo": ("0", True),
    "Massimo": ("12", True),
    ANSWER_CAPTION: (" ", True),
    "Secondi rimanenti": ("60", False),
    "Risposte corrette": ("0", False),
    "Risposte sbagliate": ("0", False),
}
OPERATIONS = ["Addizione", "Sottrazione", "Moltiplicazione", "Divisione", "Tutte le operazioni"]
EQUATION = re.compile(r"^(\d+) ([-+\u00d7\u00f7]) (\d+)$")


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


class Program:
    """The game, running in the desktop, as the accessibility bus shows it."""

    def __init__(self, desktop, binary, env=None):
        """env adds to the desktop's environment; a variable given None is taken away."""
        self.desktop = desktop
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
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def close(self):
        self.desktop.stop(self.process)

    def find(self, predicate, root=None, what="an object"):
        return first((o for o in descendants(root or self.frame) if predicate(o)), what)

    def label(self, name):
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name == name,
                         what=f"label {name!r}")

    def box(self, name):
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == name,
                         what=f"box {name!r}")

    def equation_box(self):
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_TEXT and not o.name,
                         what="the equation box")

    def equation(self):
        return text_of(self.equation_box()).strip()

    def announcement(self):
        notification = self.find(lambda o: o.getRole() == pyatspi.ROLE_NOTIFICATION,
                                 root=self.frame, what="the notification")
        return children(notification)[0].name

    def problem_announced(self, suffix=""):
        """Waits for the announcement of a new problem followed by suffix, and returns the
        problem, checked against the equation box. A new problem may repeat the one before: the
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
        boxes = {name: text_of(self.box(name)) for name in BOXES}
        alerts = [alert_text(w) for w in children(self.app) if w.getRole() == pyatspi.ROLE_ALERT]
        with open(self.log, encoding="utf-8", errors="replace") as log:
            said = log.read()[-2000:]
        return (f"announced {self.announcement()!r}, problem {self.equation()!r}, "
                f"boxes {boxes!r}, alerts {alerts!r}, the program wrote {said!r}")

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

    def keys(self, *names):
        """Keys as a keyboard sends them; under weston into the X server weston takes them from."""
        result = self.xdotool("key", "--delay", "40", *names)
        if result.returncode != 0:
            raise AssertionError(f"xdotool key {names}: {result.stderr!r}")

    def xdotool(self, *args):
        env = dict(self.desktop.env)
        env["DISPLAY"] = env.get("XVFB_DISPLAY", env["DISPLAY"])
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, check=False,
                              timeout=privatedesktop.STEP_TIMEOUT)

    def type_number(self, number):
        self.keys(*(("minus" if c == "-" else c) for c in str(number)))

    def wait_focus_on(self, obj, what):
        wait_for(lambda: has_state(obj, pyatspi.STATE_FOCUSED), f"the focus on {what}")


def alert_text(alert):
    return "".join(o.name for o in descendants(alert)
                   if o.getRole() == pyatspi.ROLE_LABEL and has_state(o, pyatspi.STATE_SHOWING))


def pyatspi_missing():
    """Whether python3-pyatspi is missing; only looked for, since importing it would bind it to
    the buses of the environment it finds."""
    return importlib.util.find_spec("pyatspi") is None


# The exit status by which ctest counts a test as skipped.
SKIP = 77


def enter(test, desktops, tools, keep):
    """Readies an end-to-end test to run in `desktops` with `tools` and pyatspi: None when all is
    there, then the process is isolated with `keep` still visible (the checkout, the build, the
    folder it runs in) and ends its desktops when stopped from outside; else the exit status,
    a failure where the test command requires it (CALCOLAMPO_REQUIRE_E2E=1), else a skip."""
    missing = sorted({tool for desktop in desktops for tool in desktop.missing_tools(tools)})
    if pyatspi_missing():
        missing.append("python3-pyatspi")
    if missing:
        print(f"{test}: missing {', '.join(missing)}", file=sys.stderr)
        return 1 if os.environ.get("CALCOLAMPO_REQUIRE_E2E") == "1" else SKIP
    privatedesktop.isolate(keep=keep)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    return None


def bind(desktop):
    global pyatspi
    for key in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        os.environ.pop(key, None)
    os.environ.update(desktop.env)
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    import pyatspi as atspi
    pyatspi = atspi
    return atspi
