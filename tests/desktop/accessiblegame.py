"""The game in the private desktop the test runs in (tests/support/privatedesktop.py): started,
driven by keys as a keyboard sends them and read as a screen reader reads it, through the
accessibility tree (accessibletree.py), with its windows as the window system holds them
(windowsystem.py); and DesktopTest, the test case that plays it.

A test file is a plain unittest file: its classes derive from DesktopTest, and it runs inside a
desktop that privatedesktop.py's command starts (tests/desktop/CMakeLists.txt says which for each
class). The program is CALCOLAMPO_PROGRAM, by default the test build's (build/test/ui/calcolampo);
the main window's caption is CALCOLAMPO_CAPTION and every message box's title CALCOLAMPO_TITLE, by
default as the program's build configured them."""

import os
import re
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from accessibletree import (alert_text, centre_of, children, descendants, first,  # noqa: E402
                            has_state, pyatspi, text_of)
from privatedesktop import Desktop, wait_for  # noqa: E402
from windowsystem import WindowSystem  # noqa: E402

PROGRAM = os.path.abspath(os.environ.get("CALCOLAMPO_PROGRAM") or
                          os.path.join(HERE, "..", "..", "build", "test", "ui", "calcolampo"))


def _configured(name):
    """A string of the program's identity as its build configured it (config.h), or ""."""
    config = os.path.join(os.path.dirname(os.path.dirname(PROGRAM)), "generated", "config.h")
    try:
        with open(config, encoding="utf-8") as header:
            found = re.search(rf'char {name}\[\] = "([^"]*)";', header.read())
    except OSError:
        return ""
    return found[1] if found else ""


CAPTION = os.environ.get("CALCOLAMPO_CAPTION") or _configured("Caption")
TITLE = os.environ.get("CALCOLAMPO_TITLE") or _configured("DisplayName")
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


def holds(condition, what, seconds=1.0):
    """Fails as soon as condition() is false within the seconds given: for what must not happen,
    where nothing tells that it will not."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise AssertionError(f"no longer {what}")
        time.sleep(0.05)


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
        self._wait_active(on_x11=environment.get("QT_QPA_PLATFORM") != "wayland")
        # The first activation sets the range label: the window is ready for the player.
        wait_for(lambda: self.label(RANGE_LABEL), "the first activation")

    def _wait_active(self, on_x11):
        def active():
            return has_state(self.frame, pyatspi.STATE_ACTIVE)
        if self.desktop.window_manager != "weston" or not on_x11:
            wait_for(active, "the window to be active")
            return
        # Now and then, as several desktops run at once, weston 14 maps a new X window without
        # activating it (never seen with weston 10 or the other desktops); the player would click
        # its title bar, which weston draws above the window, and so does the test, saying so. A
        # window of Qt's Wayland platform is not on the X server: it waits as on any desktop.
        try:
            wait_for(active, "the window to be active", timeout=15)
        except AssertionError:
            print("weston left the new window inactive: its title bar clicked", file=sys.stderr)
            place = self.windows.geometry(self.main_window())
            self.xdotool("mousemove", "--sync", str(place.x + place.width // 2), str(place.y - 14),
                         "click", "1")
            wait_for(active, "the window to be active after a click on its title bar")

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
        window has the keyboard back, and must land then: nothing is left lost or half done.
        The time runs from the box's closing as the program tells it: a key typed before the
        program has taken the Enter, as on a loaded machine, still belongs to the open box."""
        answer = self.start_game()
        landed = 0
        for trial in range(trials):
            self.open_box()
            self.keys("Return")
            wait_for(self.no_alert, "the box closed")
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


class DesktopTest(unittest.TestCase):
    """Tests that play the game in the private desktop this process runs in."""
    desktop = Desktop.running()
    binary = PROGRAM

    @classmethod
    def setUpClass(cls):
        if cls.desktop is None:
            raise AssertionError(
                "not in a private desktop: run the file inside one, as its ctest entry does "
                "(tests/support/privatedesktop.py PIECES -- /usr/bin/python3 FILE -v CLASS; "
                "ctest --test-dir build/test -N -V -R desktop shows each class's PIECES)")
        if not CAPTION or not TITLE:
            raise AssertionError(f"no caption configured for {PROGRAM}: build it, or set "
                                 "CALCOLAMPO_CAPTION and CALCOLAMPO_TITLE")

    def program(self, **env):
        """The game, started for this test and ended with it."""
        program = Program(self.desktop, self.binary, env=env)
        self.addCleanup(program.close)
        return program
