#!/usr/bin/python3
"""The program's rules for input, met through the real platform: letters composed with dead keys
by Qt's own input context and by IBus, answers typed as fast as a keyboard sends them with and
without an input method (IBus, Fcitx 5) while the machine is busy, the range rule when the focus
moves while the window is not active (with and without a window manager), a mouse button held on
a range field's arrow while the time runs out, and a screen reader's actions through the
accessibility bus while a message box is open, under openbox and on a bare X server. The fields'
texts are read from the accessibility bus, as a screen reader reads them.

Each class runs in a private desktop of its own, one ctest entry each (desktop.input.CLASS, see
CMakeLists.txt for its desktop), inside namespaces of its own where the system allows them; a
desktop that cannot start here is skipped. Inside a desktop it is a plain unittest file:
`python3 input_test.py -v CLASS[.TEST]`."""

import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True
from accessiblegame import ANSWER_CAPTION, ONLY_DIGITS, DesktopTest, answer_of  # noqa: E402
from accessibletree import alert_text, children, has_state, pyatspi, text_of  # noqa: E402
from privatedesktop import wait_for  # noqa: E402

# Games played at a keyboard's pace, and the answers of each.
FAST_GAMES = 20
FAST_ANSWERS = 15


class GameTest(DesktopTest):
    """What the input cases share."""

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
        busy = self.desktop.start([sys.executable, "-c", "while True: pass"])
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
            self.desktop.stop(busy)

    def leave_the_window(self, program):
        """The player goes to another program: the game's window is no longer active. Without a
        window manager the focus goes to the root window, where keys still reach the window under
        the pointer."""
        if self.desktop.window_manager:
            other = self.desktop.start(["xmessage", "-geometry", "+0+0", "another program"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.addCleanup(self.desktop.stop, other)
            window = wait_for(lambda: program.xdotool("search", "--onlyvisible", "--classname",
                                                      "xmessage").stdout.split(),
                              "the other program's window")[-1]
            program.xdotool("windowactivate", "--sync", window.decode())
        else:
            root = self.desktop.run(["xwininfo", "-root", "-int"]).stdout.decode()
            program.xdotool("windowfocus", "--sync", root.split("Window id: ")[1].split()[0])
        wait_for(lambda: not has_state(program.frame, pyatspi.STATE_ACTIVE),
                 "the window no longer active")

    def range_rule_when_the_focus_moves_in_an_inactive_window(self):
        """Both bounds at 5, Minimo with the focus; the player goes to another program, comes back
        with a click or a screen reader's press, and presses V. Leaving Minimo at 5 raises
        Massimo to 6, which an arrow then steps."""
        actions = {"click on the answer field": 6, "click on an operation button": 6,
                   "click on Massimo's arrow": 7, "screen reader presses Massimo's arrow": 7}
        for action, high in actions.items():
            with self.subTest(action=action):
                program = self.program()
                low_field, high_field = program.field("Minimo"), program.field("Massimo")
                program.keys("Tab", "Tab", "Tab", "Tab")
                program.wait_focus_on(high_field, "Massimo")
                program.keys("5", "shift+Tab")
                program.wait_focus_on(low_field, "Minimo")
                program.keys("5")
                wait_for(lambda: text_of(low_field) == "5" and text_of(high_field) == "5",
                         "both bounds at 5")
                self.leave_the_window(program)

                arrow = program.find(lambda o: o.name == "Aumenta", root=high_field,
                                     what="Massimo's up arrow")
                if action == "click on the answer field":
                    program.click(program.field(ANSWER_CAPTION))
                elif action == "click on an operation button":
                    program.click(program.find(lambda o: o.name == "Sottrazione",
                                                     what="Sottrazione"))
                elif action == "click on Massimo's arrow":
                    program.click(arrow)
                else:
                    arrow.queryAction().doAction(0)
                wait_for(lambda: text_of(high_field) == str(high), f"Massimo at {high}")
                self.assertEqual(text_of(low_field), "5")

                # Back in the game (with no window manager, the keys reach the window under the
                # pointer): V plays in the range the fields show.
                if self.desktop.window_manager:
                    program.click(program.equation_field())
                else:
                    equation = program.equation_field().queryComponent().getExtents(
                        pyatspi.DESKTOP_COORDS)
                    program.xdotool("mousemove", "--sync", str(equation.x + 5),
                                    str(equation.y + 5))
                program.keys("v")
                problem = wait_for(program.equation, "the first problem")
                left, _, right = problem.split(" ")
                for operand in (left, right):
                    self.assertTrue(5 <= int(operand) <= high, problem)
                self.assertEqual((text_of(low_field), text_of(high_field)), ("5", str(high)))
                program.close()


class OnOpenbox(GameTest):

    # Catches a letter composed with a dead key typed into the answer field as if it were a digit:
    # by Qt's own input context, and by IBus, the input method GNOME runs, which commits text
    # instead of sending keys.
    def test_letter_composed_with_dead_keys(self):
        for input_method in (None, "ibus"):
            with self.subTest(input_method=input_method):
                program = self.program(QT_IM_MODULE=input_method)
                answer = program.start_game()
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
        program.start_game()
        low = program.field("Minimo")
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
        self.assertLess(int(held), int(text_of(program.field("Massimo"))))

    # Catches a screen reader that reaches the window under a box: a game started or stopped
    # under it, a second box, text written past the rules, an operation changed.
    def test_screen_reader_under_a_box(self):
        program = self.program()
        answer = program.start_game()
        program.keys("1", "2")
        wait_for(lambda: text_of(answer) == "12", "the answer typed")
        program.open_box()
        before = program.state()

        def press(name):
            program.find(lambda o: o.name == name, what=name).queryAction().doAction(0)
        press("3. Per iniziare premi il tasto V. ")
        press("(Premi il tasto S per fermare il tempo.)")
        press("Divisione")
        answer.queryEditableText().setTextContents("abc")
        program.field("Minimo").queryEditableText().setTextContents("500")
        program.field("Massimo").queryComponent().grabFocus()
        time.sleep(1)

        alerts = [w for w in children(program.app)
                  if w.getRole() == pyatspi.ROLE_ALERT and has_state(w, pyatspi.STATE_SHOWING)]
        self.assertEqual(len(alerts), 1)
        self.assertEqual(program.state(), before)
        division = program.find(lambda o: o.name == "Divisione", what="Divisione")
        self.assertFalse(has_state(division, pyatspi.STATE_CHECKED))
        program.close_alert()
        program.wait_focus_on(answer, "the answer field")
        self.assertEqual(text_of(answer), "12")
        self.assertEqual(text_of(program.field("Minimo")), "0")

    # Catches keys lost while the window manager gives the focus back after a box, where the
    # programs have IBus.
    def test_key_right_after_a_box(self):
        trials = 5
        self.assertEqual(self.program().digits_right_after_boxes(trials, 0.1), trials)

    # A window manager that activates a window on a click sends the focus events.
    def test_range_rule_when_the_focus_moves_in_an_inactive_window(self):
        self.range_rule_when_the_focus_moves_in_an_inactive_window()

    # Catches an Enter handled before the digit typed just before it, which IBus handed on late
    # (a wrong-answer field, or "Enter a number"), and the same without an input method.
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
    # No window manager: a click does not activate the window, and keys go to the window under
    # the pointer once the focus is on the root window.
    # Catches a focus move while the window is not active, where Qt sends no focus events, that
    # skipped the range rule: with both bounds at 5 the next game was all 5 + 5.
    def test_range_rule_when_the_focus_moves_in_an_inactive_window(self):
        self.range_rule_when_the_focus_moves_in_an_inactive_window()


if __name__ == "__main__":
    unittest.main()
