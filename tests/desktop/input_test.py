#!/usr/bin/python3
"""The program's rules for input, met through the real platform: letters composed with dead keys
by Qt's own input context and by IBus, answers typed as fast as a keyboard sends them with and
without an input method (IBus, Fcitx 5) while the machine is busy, the range rule when the focus
moves while the window is not active (with and without a window manager), a mouse button held on
a range box's arrow while the time runs out, a screen reader's actions through the accessibility
bus while a message box is open, and a key typed right after a box closes, under openbox, on a
bare X server and under weston with XWayland. The boxes' texts are read from the accessibility
bus, as a screen reader reads them.

Usage: input_test.py PROGRAM [DESKTOP...]
DESKTOP names the test classes to run (OnOpenbox, say); all of them by default.
Runs in private desktops (tests/support/privatedesktop.py), inside namespaces of its own where the
system allows them. Exits 77 (skipped) when a tool it needs is missing, unless
CALCOLAMPO_REQUIRE_E2E=1."""

import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import accessiblegame  # noqa: E402
from accessiblegame import (ANSWER_CAPTION, Program, alert_text, answer_of,  # noqa: E402
                            has_state, text_of)
from privatedesktop import PrivateDesktop, wait_for  # noqa: E402

PROGRAM = None
ONLY_DIGITS = "Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed"
# What a key typed this long after a box has closed must still reach.
RIGHT_AFTER = 0.1
TRIALS = 5
# Games played at a keyboard's pace, and the answers of each.
FAST_GAMES = 20
FAST_ANSWERS = 15
pyatspi = None


def desktops():
    """The desktops the tests run in, by the name of their test class."""
    return {
        # A keyboard with dead keys, IBus ready for the programs that ask for it.
        "OnOpenbox": PrivateDesktop(window_manager=True, accessibility=True,
                                    keyboard_layout="us:intl", ibus="xkb:us:intl:eng"),
        "OnOpenboxWithFcitx5": PrivateDesktop(window_manager=True, accessibility=True,
                                              fcitx5=True),
        # No window manager: a click does not activate the window, and keys go to the window
        # under the pointer once the focus is on the root window.
        "OnBareX": PrivateDesktop(accessibility=True),
        "OnWeston": PrivateDesktop(weston=True, accessibility=True),
    }


DESKTOPS = {}


class GameTest(unittest.TestCase):
    @classmethod
    def desktop(cls):
        return DESKTOPS[cls.__name__]

    def program(self, **env):
        program = Program(self.desktop(), PROGRAM, env=env)
        self.addCleanup(program.close)
        return program

    def start_game(self, program):
        program.keys("v")
        answer = program.box(ANSWER_CAPTION)
        program.wait_focus_on(answer, "the answer box")
        wait_for(program.equation, "the first problem")
        return answer

    def open_box(self, program):
        """A letter in the answer box brings a box; returns it once it has the keyboard."""
        program.keys("x")
        alert = wait_for(program.alert, "the box")
        wait_for(lambda: program.focused(root=alert), "the focus in the box")
        return alert

    def keys_right_after_a_box(self, program, trials):
        """Types a 7 right after a box closes, trials times; returns how many reached the answer
        box then. A 7 that did not is typed again once the window has the keyboard back, and
        must land then: nothing is left lost or half done."""
        answer = self.start_game(program)
        landed = 0
        for trial in range(trials):
            self.open_box(program)
            program.keys("Return")
            time.sleep(RIGHT_AFTER)
            program.keys("7")
            try:
                wait_for(lambda: text_of(answer) == "7", "the 7 in the answer box", timeout=5)
                landed += 1
            except AssertionError:
                self.assertEqual(text_of(answer), "", f"trial {trial}")
                wait_for(program.no_alert, "no box")
                program.keys("7")
                wait_for(lambda: text_of(answer) == "7", "the 7 typed again", timeout=20)
            self.assertTrue(program.no_alert())
            program.keys("BackSpace")
            wait_for(lambda: text_of(answer) == "", "the answer box emptied")
        print(f"{type(self).__name__}: {landed} of {trials} keys typed {RIGHT_AFTER} s after a "
              "box reached the answer box", file=sys.stderr)
        return landed

    def next_problem(self, program, suffix, after=""):
        """Waits for the next problem, announced with suffix after it; fails at once on a box."""
        def announced():
            if not program.no_alert():
                raise AssertionError(f"a box {after}: {alert_text(program.alert())!r}; "
                                     f"{program.state()}")
            problem = program.equation()
            return problem and program.announcement() == problem + suffix and problem
        return wait_for(announced, f"a problem announced with {suffix!r}")

    def play_fast_games(self, program):
        """Games of answers typed at 1 ms a key, Enter straight after the last digit, while one
        busy process keeps a processor: every answer must arrive whole, before its Enter."""
        busy = self.desktop().start([sys.executable, "-c", "while True: pass"])
        try:
            for game in range(FAST_GAMES):
                program.keys("v")
                problem = self.next_problem(program, "")
                for right in range(1, FAST_ANSWERS + 1):
                    typed = program.xdotool("type", "--delay", "1", f"{answer_of(problem)}\r")
                    self.assertEqual(typed.returncode, 0, typed.stderr)
                    problem = self.next_problem(program, f". Risposte corrette {right}",
                                                after=f"after answer {right} of game {game + 1}")
                program.keys("s")
                summary = wait_for(program.alert, "the summary")
                self.assertEqual(alert_text(summary),
                                 f"Hai dato {FAST_ANSWERS} risposte corrette \n e 0 risposte "
                                 "sbagliate\nPremi V per iniziare una nuova gara")
                program.close_alert()
        finally:
            self.desktop().stop(busy)

    def leave_the_window(self, program):
        """The player goes to another program: the game's window is no longer active. Without a
        window manager the focus goes to the root window, where keys still reach the window under
        the pointer."""
        if self.desktop().window_manager:
            other = self.desktop().start(["xmessage", "-geometry", "+0+0", "another program"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.addCleanup(self.desktop().stop, other)
            window = wait_for(lambda: program.xdotool("search", "--onlyvisible", "--classname",
                                                      "xmessage").stdout.split(),
                              "the other program's window")[-1]
            program.xdotool("windowactivate", "--sync", window.decode())
        else:
            root = self.desktop().run(["xwininfo", "-root", "-int"]).stdout.decode()
            program.xdotool("windowfocus", "--sync", root.split("Window id: ")[1].split()[0])
        wait_for(lambda: not has_state(program.frame, pyatspi.STATE_ACTIVE),
                 "the window no longer active")

    def click(self, program, obj):
        extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        program.xdotool("mousemove", "--sync", str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2), "click", "1")

    def range_rule_when_the_focus_moves_in_an_inactive_window(self):
        """Both bounds at 5, Minimo with the focus; the player goes to another program, comes back
        with a click or a screen reader's press, and presses V. Leaving Minimo at 5 raises
        Massimo to 6, which an arrow then steps."""
        actions = {"click on the answer box": 6, "click on an operation button": 6,
                   "click on Massimo's arrow": 7, "screen reader presses Massimo's arrow": 7}
        for action, high in actions.items():
            with self.subTest(action=action):
                program = self.program()
                low_box, high_box = program.box("Minimo"), program.box("Massimo")
                program.keys("Tab", "Tab", "Tab", "Tab")
                program.wait_focus_on(high_box, "Massimo")
                program.keys("5", "shift+Tab")
                program.wait_focus_on(low_box, "Minimo")
                program.keys("5")
                wait_for(lambda: text_of(low_box) == "5" and text_of(high_box) == "5",
                         "both bounds at 5")
                self.leave_the_window(program)

                arrow = program.find(lambda o: o.name == "Aumenta", root=high_box,
                                     what="Massimo's up arrow")
                if action == "click on the answer box":
                    self.click(program, program.box(ANSWER_CAPTION))
                elif action == "click on an operation button":
                    self.click(program, program.find(lambda o: o.name == "Sottrazione",
                                                     what="Sottrazione"))
                elif action == "click on Massimo's arrow":
                    self.click(program, arrow)
                else:
                    arrow.queryAction().doAction(0)
                wait_for(lambda: text_of(high_box) == str(high), f"Massimo at {high}")
                self.assertEqual(text_of(low_box), "5")

                # Back in the game (with no window manager, the keys reach the window under the
                # pointer): V plays in the range the boxes show.
                if self.desktop().window_manager:
                    self.click(program, program.equation_box())
                else:
                    equation = program.equation_box().queryComponent().getExtents(
                        pyatspi.DESKTOP_COORDS)
                    program.xdotool("mousemove", "--sync", str(equation.x + 5),
                                    str(equation.y + 5))
                program.keys("v")
                problem = wait_for(program.equation, "the first problem")
                left, _, right = problem.split(" ")
                for operand in (left, right):
                    self.assertTrue(5 <= int(operand) <= high, problem)
                self.assertEqual((text_of(low_box), text_of(high_box)), ("5", str(high)))
                program.close()


class OnOpenbox(GameTest):
    # Catches a letter composed with a dead key typed into the answer box as if it were a digit:
    # by Qt's own input context, and by IBus, the input method GNOME runs, which commits text
    # instead of sending keys.
    def test_letter_composed_with_dead_keys(self):
        for input_method in (None, "ibus"):
            with self.subTest(input_method=input_method):
                program = self.program(QT_IM_MODULE=input_method)
                answer = self.start_game(program)
                program.keys("4", "dead_acute", "e")
                alert = wait_for(program.alert, "the box for the composed letter")
                self.assertEqual(alert_text(alert), ONLY_DIGITS)
                program.close_alert()
                self.assertEqual(text_of(answer), "4")
                program.close()

    # Catches an arrow held down when the time runs out that went on stepping after the summary
    # was closed, far past the upper bound.
    def test_arrow_held_when_the_time_runs_out(self):
        program = self.program()
        self.start_game(program)
        low = program.box("Minimo")
        arrow = program.find(lambda o: o.name == "Aumenta", root=low, what="Minimo's up arrow")
        extents = arrow.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        program.keys("s")
        program.xdotool("mousemove", str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2), "mousedown", "1")
        summary = wait_for(program.alert, "the summary")
        self.assertTrue(alert_text(summary).startswith("Hai dato"))
        held = text_of(low)
        program.xdotool("mouseup", "1")
        program.close_alert()
        time.sleep(1.5)
        self.assertEqual(text_of(low), held)
        self.assertLess(int(held), int(text_of(program.box("Massimo"))))

    # Catches a screen reader that reaches the window under a box: a game started or stopped
    # under it, a second box, text written past the rules, an operation changed.
    def test_screen_reader_under_a_box(self):
        program = self.program()
        answer = self.start_game(program)
        program.keys("1", "2")
        wait_for(lambda: text_of(answer) == "12", "the answer typed")
        self.open_box(program)
        before = program.state()

        def press(name):
            program.find(lambda o: o.name == name, what=name).queryAction().doAction(0)
        press("3. Per iniziare premi il tasto V. ")
        press("(Premi il tasto S per fermare il tempo.)")
        press("Divisione")
        answer.queryEditableText().setTextContents("abc")
        program.box("Minimo").queryEditableText().setTextContents("500")
        program.box("Massimo").queryComponent().grabFocus()
        time.sleep(1)

        alerts = [w for w in accessiblegame.children(program.app)
                  if w.getRole() == pyatspi.ROLE_ALERT and has_state(w, pyatspi.STATE_SHOWING)]
        self.assertEqual(len(alerts), 1)
        self.assertEqual(program.state(), before)
        division = program.find(lambda o: o.name == "Divisione", what="Divisione")
        self.assertFalse(has_state(division, pyatspi.STATE_CHECKED))
        program.close_alert()
        program.wait_focus_on(answer, "the answer box")
        self.assertEqual(text_of(answer), "12")
        self.assertEqual(text_of(program.box("Minimo")), "0")

    # Catches keys lost while the window manager gives the focus back after a box.
    def test_key_right_after_a_box(self):
        self.assertEqual(self.keys_right_after_a_box(self.program(), TRIALS), TRIALS)

    # A window manager that activates a window on a click sends the focus events.
    def test_range_rule_when_the_focus_moves_in_an_inactive_window(self):
        self.range_rule_when_the_focus_moves_in_an_inactive_window()

    # Catches an Enter handled before the digit typed just before it, which IBus handed on late
    # (a wrong-answer box, or "Enter a number"), and the same without an input method.
    def test_keys_in_the_order_typed(self):
        for input_method in (None, "ibus"):
            with self.subTest(input_method=input_method):
                program = self.program(QT_IM_MODULE=input_method)
                self.play_fast_games(program)
                program.close()


class OnOpenboxWithFcitx5(GameTest):
    # The same with Fcitx 5, the other input method that Linux desktops run.
    def test_keys_in_the_order_typed(self):
        self.play_fast_games(self.program())


class OnBareX(GameTest):
    # Catches a focus move while the window is not active, where Qt sends no focus events, that
    # skipped the range rule: with both bounds at 5 the next game was all 5 + 5.
    def test_range_rule_when_the_focus_moves_in_an_inactive_window(self):
        self.range_rule_when_the_focus_moves_in_an_inactive_window()


class OnWeston(GameTest):
    # Catches the program leaving the focus to weston, XWayland's window manager, which takes
    # about two seconds to give it back and loses every key typed meanwhile. The program hands
    # it over itself; weston still takes it back now and then (it resets any focus a program
    # sets), so not every key is required to land, but none may go anywhere else.
    def test_key_right_after_a_box(self):
        trials = 2 * TRIALS
        self.assertGreater(self.keys_right_after_a_box(self.program(), trials), 0)


def main():
    global PROGRAM, pyatspi
    if len(sys.argv) < 2 or not set(sys.argv[2:]) <= set(desktops()):
        print(__doc__, file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    chosen = sys.argv[2:] or list(desktops())
    status = accessiblegame.enter("input test", desktops().values(), ["xdotool"],
                                  keep=[HERE, PROGRAM, os.getcwd()])
    if status is not None:
        return status
    runner = unittest.TextTestRunner(verbosity=2)
    success = True
    for name, desktop in desktops().items():
        if name not in chosen:
            continue
        # One desktop at a time, and pyatspi bound to it: the test classes run one by one, each
        # in a process of its own.
        pid = os.fork()
        if pid == 0:
            with desktop:
                DESKTOPS[name] = desktop
                pyatspi = accessiblegame.bind(desktop)
                suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[name])
                result = runner.run(suite)
            os._exit(0 if result.wasSuccessful() else 1)
        _, status = os.waitpid(pid, 0)
        success = success and os.waitstatus_to_exitcode(status) == 0
    return 0 if success else 1


if __name__ == "__main__":
    sys.exit(main())
