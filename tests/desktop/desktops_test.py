#!/usr/bin/python3
"""The program on the desktops people run, read and driven as a desktop does. The same play on
each of openbox (a window manager on X11) and three Wayland compositors with XWayland: weston,
mutter (GNOME's) and KWin (KDE Plasma's), with the keys going through the compositor: the window
maximized in the work area with its exact caption, V starting a game, a right and a wrong answer,
the box centred on the monitor, Enter closing it, a digit typed right after a box, the window as
it was after the window system changed it under a box, and closing the window while a box is
open. Then what each desktop has of its own: keys from an Italian keyboard (AltGr included), the
box's owner, the window manager asked not to move or resize a window under a box, a panel that
appears under a box, a box that opens while the window is minimized, a box closed while another
program is in front, a monitor removed under a box, the focus after a box on a bare X server,
Qt's Wayland platform and a session without DISPLAY, and a display that cannot be opened.

Each class runs in a private desktop of its own, one ctest entry each (desktop.desktops.CLASS, see
CMakeLists.txt for its desktop), inside namespaces of its own where the system allows them; a
desktop that cannot start here is skipped. Inside a desktop it is a plain unittest file:
`python3 desktops_test.py -v CLASS[.TEST]`."""

import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True
from accessiblegame import CAPTION, ONLY_DIGITS, TITLE, DesktopTest, answer_of, holds  # noqa: E402
from accessibletree import alert_text, pyatspi, text_of  # noqa: E402
from windowsystem import Geometry  # noqa: E402
from privatedesktop import wait_for  # noqa: E402

# A digit typed this long after a box has closed must still reach the answer field, this many times.
RIGHT_AFTER = 0.1
TRIALS = 10
MAXIMIZED = {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}
# Boxes that must each be on the screen this soon after they are open and have the keyboard.
BOXES_DRAWN = 30
DRAWN_WITHIN = 0.5
# Changes made to the window under one box, each of which must be undone.
CHANGES = 5


def maximized_window(program):
    """The program's main window, once the window manager has maximized it."""
    window = program.main_window()
    wait_for(lambda: MAXIMIZED <= program.windows.state(window), "the window maximized")
    return window


class SamePlay:
    """The play every desktop gets, each case its own test."""
    # Whether every digit typed right after a box must land; where not, the tally is printed.
    every_digit_lands = True

    def close_the_window(self, program):
        """Closes the main window as the player does, from the window manager."""
        program.windows.check("wmctrl", "-i", "-c", str(program.main_window()))

    def test_maximized_in_the_work_area_with_its_caption(self):
        program = self.program()
        window = program.main_window()
        windows = program.windows
        for name in ("WM_NAME", "_NET_WM_NAME"):
            self.assertEqual(windows.text_property(window, name), CAPTION, name)
        wait_for(lambda: MAXIMIZED <= windows.state(window), "the window maximized")
        if windows.property(window, "_NET_FRAME_EXTENTS") is None:
            self.skipTest("the window manager tells neither the work area nor the frame")
        if windows.property(None, "_NET_WORKAREA") is None:
            # A compositor that publishes no work area (weston) leaves out only its panel: the
            # frame has the screen's width, and its height but for a strip along the top or the
            # bottom.
            screen = windows.screen()

            def under_a_panel():
                frame = windows.frame(window)
                strip = screen.height - frame.height
                return (frame.x == 0 and frame.width == screen.width and
                        0 <= strip <= screen.height // 10 and frame.y in (0, strip))
            wait_for(under_a_panel, f"the frame to fill the screen {screen} but for a panel "
                                    f"(it is {windows.frame(window)})")
            return
        wait_for(lambda: windows.frame(window) == windows.work_area(),
                 f"the frame to fill the work area {windows.work_area()} "
                 f"(it is {windows.frame(window)})")

    # Catches the maximized state asked for again after the start: a window the player restored
    # stays as the player left it, whatever comes next.
    def test_restored_by_the_player_stays_restored(self):
        program = self.program()
        windows = program.windows
        window = maximized_window(program)

        # Its state and size only: weston moves a restored window a moment after it has its
        # state and size, and openbox slides one that is shown again across the screen.
        def size():
            place = windows.geometry(window)
            return place.width, place.height
        maximized = size()
        windows.check("wmctrl", "-i", "-r", str(window), "-b",
                      "remove,maximized_vert,maximized_horz")
        wait_for(lambda: not windows.state(window) & MAXIMIZED and size() != maximized,
                 "the window restored")
        restored = size()

        def as_left():
            return not windows.state(window) & MAXIMIZED and size() == restored

        def a_box():
            program.start_game()
            program.open_box()
            program.close_alert()

        def minimized_and_shown_again():
            if "_NET_WM_STATE_HIDDEN" not in (windows.property(None, "_NET_SUPPORTED") or ""):
                self.skipTest("the window manager minimizes no window")
            windows.check("xdotool", "windowminimize", str(window))
            wait_for(lambda: "HIDDEN" in windows.state(window), "the window minimized")
            windows.check("wmctrl", "-i", "-a", str(window))
            wait_for(lambda: "HIDDEN" not in windows.state(window), "the window shown again")

        for step, act in (("restored", lambda: None), ("a box", a_box),
                          ("minimized and shown again", minimized_and_shown_again)):
            with self.subTest(step):
                act()
                holds(as_left, f"the window restored, {restored[0]}x{restored[1]}, after {step}")

    def test_v_starts_a_game(self):
        program = self.program()
        program.start_game()
        program.keys("s")
        summary = wait_for(program.alert, "the summary")
        self.assertTrue(alert_text(summary).startswith("Hai dato 0 risposte corrette"))

    def test_a_right_and_a_wrong_answer(self):
        program = self.program()
        program.start_game()
        problem = program.problem_announced()
        program.type_number(answer_of(problem))
        program.keys("Return")
        problem = program.problem_announced(". Risposte corrette 1")
        program.type_number(answer_of(problem) + 1)
        program.keys("Return")
        correction = wait_for(program.alert, "the correction")
        self.assertEqual(alert_text(correction), "Mi spiace, la risposta corretta \u00e8 "
                                                 f"{problem} = {answer_of(problem)}")
        program.close_alert()
        program.problem_announced(". Risposte sbagliate 1")

    def test_box_centred_on_the_monitor(self):
        program = self.program()
        program.start_game()
        program.open_box()
        box = program.box_window()
        windows = program.windows
        self.assertEqual(windows.text_property(box, "_NET_WM_NAME"), TITLE)
        place, screen = windows.geometry(box), windows.screen()
        # To the pixel; half a pixel is lost where the sizes' parities differ.
        self.assertLessEqual(abs(2 * place.x + place.width - screen.width), 1, place)
        self.assertLessEqual(abs(2 * place.y + place.height - screen.height), 1, place)

    def test_enter_closes_the_box(self):
        program = self.program()
        answer = program.start_game()
        program.open_box()
        program.box_window()
        program.keys("Return")
        wait_for(program.no_alert, "the box to close")
        wait_for(lambda: not program.windows.windows(program.process.pid, TITLE),
                 "the box gone from the display")
        program.wait_focus_on(answer, "the answer field")

    # Catches keys lost while the window manager gives the focus back after a box.
    def test_digit_right_after_a_box(self):
        program = self.program()
        landed = program.digits_right_after_boxes(TRIALS, RIGHT_AFTER)
        print(f"{type(self).__name__}: {landed} of {TRIALS} digits typed {RIGHT_AFTER} s after a "
              "box reached the answer field", file=sys.stderr)
        if self.every_digit_lands:
            self.assertEqual(landed, TRIALS)

    # Catches a window left as the window system changed it while a box was open: un-maximized,
    # then moved and resized, five times in a row.
    def test_window_as_it_was_after_a_change_under_a_box(self):
        program = self.program()
        windows = program.windows
        window = maximized_window(program)
        program.start_game()
        program.open_box()

        # mutter adds FOCUSED to the state of the window with the keyboard focus, which goes back
        # and forth with the box; the place, the size and the other states are what must hold.
        def placement():
            return windows.geometry(window), windows.state(window) - {"FOCUSED"}
        held = placement()

        def as_it_was():
            return placement() == held
        for change in range(1, CHANGES + 1):
            with windows.spy(window, "_NET_WM_STATE") as states:
                windows.check("wmctrl", "-i", "-r", str(window), "-b",
                              "remove,maximized_vert,maximized_horz")
                # Put back at once, the window may be maximized again before xprop reads the
                # state it was told had changed: then two changes tell as much.
                wait_for(lambda: any(not MAXIMIZED <= state for state in states()) or
                         len(states()) >= 3,
                         f"the window manager to un-maximize the window ({change})")
                wait_for(as_it_was, f"the window as it was ({change}), {held}")
            windows.check("wmctrl", "-i", "-r", str(window), "-e", f"0,{10 * change},10,500,400")
            wait_for(as_it_was, f"the window as it was after a move ({change}), {held}")
        program.close_alert()
        wait_for(as_it_was, f"the window as it was after the box, {held}")

    def test_closing_with_a_box_open_ends_the_program(self):
        program = self.program()
        program.start_game()
        program.open_box()
        self.close_the_window(program)
        wait_for(program.ended, "the program to end")
        self.assertEqual(program.process.returncode, 0)


class OnOpenbox(SamePlay, DesktopTest):
    """An Italian keyboard, whose AltGr gives characters of its own."""

    # Alt with a key is a shortcut, which the game has none of, never a character: a digit typed
    # after them is all the answer field gets, and no box opens.
    def test_alt_with_a_key_gives_no_character(self):
        program = self.program()
        answer = program.start_game()
        program.keys("alt+x", "alt+7", "alt+Return", "1")
        wait_for(lambda: text_of(answer) == "1", "the 1 in the answer field")
        self.assertTrue(program.no_alert())

    # AltGr+e types the euro sign, which the answer field refuses during a game, with a box that
    # belongs to the main window.
    def test_altgr_gives_a_character(self):
        program = self.program()
        program.start_game()
        program.xdotool("keydown", "ISO_Level3_Shift", "key", "e", "keyup", "ISO_Level3_Shift")
        self.assertEqual(alert_text(wait_for(program.alert, "the box")), ONLY_DIGITS)
        box = program.box_window()
        for name in ("WM_NAME", "_NET_WM_NAME"):
            self.assertEqual(program.windows.text_property(box, name), TITLE, name)
        self.assertEqual(program.windows.numbers(box, "WM_TRANSIENT_FOR"),
                         [program.main_window()])

    # The window manager gives the focus back to the window after the box: Ctrl+Backspace
    # reaches the answer field, which refuses it as a character.
    def test_ctrl_backspace_after_a_box(self):
        program = self.program()
        program.start_game()
        program.open_box()
        program.close_alert()
        program.keys("ctrl+BackSpace")
        self.assertEqual(alert_text(wait_for(program.alert, "the box")), ONLY_DIGITS)

    # A window that is not maximized: under a box the window manager offers neither moving nor
    # resizing it, every move and resize asked of it is undone, and after the box it may move
    # again.
    def test_window_not_maximized_under_a_box(self):
        program = self.program()
        windows = program.windows
        window = program.main_window()
        windows.check("wmctrl", "-i", "-r", str(window), "-b",
                      "remove,maximized_vert,maximized_horz")
        wait_for(lambda: not windows.state(window) & MAXIMIZED, "the window not maximized")
        program.start_game()
        program.open_box()
        held = windows.geometry(window)
        wait_for(lambda: not windows.allowed_actions(window) & {"MOVE", "RESIZE"},
                 "moving and resizing withdrawn")
        for change in range(1, CHANGES + 1):
            windows.check("wmctrl", "-i", "-r", str(window), "-e", f"0,{10 * change},10,500,400")
            wait_for(lambda: windows.geometry(window) == held,
                     f"the window back at {held} ({change})")
        program.close_alert()
        wait_for(lambda: {"MOVE", "RESIZE"} <= windows.allowed_actions(window),
                 "moving and resizing offered again")

    # Catches a window that a box made minimize itself: a summary that opens while the window is
    # minimized comes back with it at one restore by the player, takes the keys, and leaves the
    # window as the player restored it.
    def test_box_opened_while_the_window_is_minimized(self):
        program = self.program()
        windows = program.windows
        window = program.main_window()
        program.start_game()
        # The summary comes at the next second of the countdown.
        program.keys("s")
        windows.check("xdotool", "windowminimize", str(window))
        wait_for(lambda: "HIDDEN" in windows.state(window), "the window minimized")
        wait_for(program.alert, "the summary")
        windows.check("wmctrl", "-i", "-a", str(window))
        wait_for(lambda: "HIDDEN" not in windows.state(window), "the window shown again")
        holds(lambda: "HIDDEN" not in windows.state(window), "the window shown under the box")
        program.close_alert()
        holds(lambda: "HIDDEN" not in windows.state(window), "the window shown after the box")

    # Catches a maximized window that a panel appearing under a box leaves un-maximized, or not
    # fitted to the work area that the panel leaves.
    def test_panel_appearing_under_a_box(self):
        program = self.program()
        windows = program.windows
        window = maximized_window(program)
        # The panel's window is there before the box, and reserves its strip later.
        other = self.desktop.start(["xmessage", "-geometry", "300x40+10+10", "pannello"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.desktop.stop, other)
        panel = int(wait_for(lambda: windows.run("xdotool", "search", "--onlyvisible",
                                                 "--classname", "xmessage").stdout.split(),
                             "the panel's window")[-1])
        windows.check("wmctrl", "-i", "-a", str(window))
        program.start_game()
        program.open_box()
        before = windows.work_area()
        windows.check("xprop", "-id", str(panel), "-f", "_NET_WM_STRUT", "32c", "-set",
                      "_NET_WM_STRUT", "0,0,60,0")
        wait_for(lambda: windows.work_area() != before, "the work area less the panel")

        def fitted():
            return (MAXIMIZED <= windows.state(window) and
                    windows.frame(window) == windows.work_area())
        wait_for(fitted, f"the window maximized in {windows.work_area()}")
        holds(fitted, "the window maximized in the work area under the box")
        program.close_alert()
        holds(fitted, "the window maximized in the work area after the box")

    # A box closed while the player is in another program does not pull the game forward.
    def test_box_closed_while_another_program_is_in_front(self):
        program = self.program()
        windows = program.windows
        program.start_game()
        program.open_box()
        box = program.box_window()
        other = self.desktop.start(["xmessage", "-geometry", "300x100+10+10", "altro"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.desktop.stop, other)
        shown = wait_for(lambda: windows.run("xdotool", "search", "--onlyvisible", "--classname",
                                             "xmessage").stdout.split(),
                         "the other program's window")
        other_window = int(shown[-1])
        windows.check("wmctrl", "-i", "-a", str(other_window))
        wait_for(lambda: windows.active_window() == other_window, "the other program in front")
        windows.check("wmctrl", "-i", "-c", str(box))
        wait_for(program.no_alert, "the box to close")
        holds(lambda: windows.active_window() == other_window, "the other program in front")


class OnWeston(SamePlay, DesktopTest):
    # weston gives the keyboard back to the window only a while after a box closes, and resets any
    # focus a program sets: a digit typed right after may be lost, but none may go anywhere else.
    every_digit_lands = False

    # How long weston keeps the keyboard from the window after a box: measured and printed; every
    # digit typed once it is back lands, and nothing else happens meanwhile.
    def test_keyboard_back_after_a_box(self):
        program = self.program()
        answer = program.start_game()
        delays = []
        for _ in range(5):
            program.open_box()
            delays.append(program.keyboard_back_after_box(answer))

            def emptied():
                if not text_of(answer):
                    return True
                program.keys("BackSpace")
                return False
            wait_for(emptied, "the answer field emptied", interval=0.2)
        delays.sort()
        print(f"{type(self).__name__}: the keyboard back {delays[len(delays) // 2]:.2f} s after a "
              f"box (of {', '.join(f'{delay:.2f}' for delay in delays)})", file=sys.stderr)

    def close_the_window(self, program):
        # weston takes no request to close a window: the close button of the frame it draws, at
        # the right of the title bar above the window.
        place = program.windows.geometry(program.main_window())
        x, y = place.x + place.width - 14, place.y - 14
        # weston puts the box where it likes, over the button too, with a frame of its own.
        box = program.windows.geometry(program.box_window())
        if box.x - 40 <= x < box.x + box.width + 40 and box.y - 40 <= y < box.y + box.height + 40:
            self.skipTest(f"weston put the box over the close button, at {box}")
        program.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    @unittest.expectedFailure
    def test_box_centred_on_the_monitor(self):
        # weston places every window itself, a box too.
        super().test_box_centred_on_the_monitor()

    # weston carries out a change to the window under a box and then keeps the window as its own,
    # or now and then puts it back: wherever it leaves the window, once the box closes the game's
    # content is laid out for the window's size.
    def test_window_as_it_was_after_a_change_under_a_box(self):
        program = self.program()
        windows = program.windows
        window = maximized_window(program)
        program.start_game()
        program.open_box()
        windows.check("wmctrl", "-i", "-r", str(window), "-b",
                      "remove,maximized_vert,maximized_horz")
        windows.check("wmctrl", "-i", "-r", str(window), "-e", "0,10,10,500,400")
        program.close_alert()
        status = program.find(lambda o: o.getRole() == pyatspi.ROLE_STATUS_BAR,
                              what="the status panel")

        def laid_out():
            client = windows.geometry(window)
            extents = status.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            # The panel of seconds and counts, 217 x 113 in a client area of 634 x 451.
            return (abs(extents.width - client.width * 217 / 634) <= 2 and
                    abs(extents.height - client.height * 113 / 451) <= 2)
        wait_for(laid_out, "the content laid out for the window's size")

    # Where the session gives no DISPLAY though XWayland runs, the game does not start and names
    # what works instead; and what it names works: Qt's Wayland platform.
    def test_without_display_the_program_names_what_works(self):
        env = {key: value for key, value in self.desktop.env.items() if key != "DISPLAY"}
        said = subprocess.run([self.binary], env=env, capture_output=True, timeout=20,
                              check=False)
        error = said.stderr.decode()
        self.assertEqual(said.returncode, 1, error)
        self.assertIn("set DISPLAY to", error)
        self.assertIn("QT_QPA_PLATFORM=wayland", error)
        self.assertNotIn("Qt platform plugin", error)

    def test_runs_on_qt_wayland_platform(self):
        program = self.program(QT_QPA_PLATFORM="wayland")
        self.assertEqual(program.frame.name, CAPTION)
        self.assertIsNone(program.process.poll())
        self.assertNotRegex(program.said(), "(?i)could not|failed")


class OnMutter(SamePlay, DesktopTest):
    """GNOME's compositor: the same play."""

class OnKWin(SamePlay, DesktopTest):
    # Catches a box that KWin kept off the screen for a second, though open and focused: it
    # waits that long for a new window's answer to its sync request, which did not always come.
    def test_box_drawn_at_once(self):
        program = self.program()
        program.start_game()
        program.open_box()
        box = program.box_window()
        self.assertNotIn("_NET_WM_SYNC_REQUEST", program.windows.property(box, "WM_PROTOCOLS"))
        place = program.windows.geometry(box)
        program.close_alert()
        with program.windows.screen_pixels() as pixels:
            for trial in range(BOXES_DRAWN):
                without_box = pixels(place)
                program.open_box()
                wait_for(lambda: pixels(place) != without_box, f"box {trial} on the screen",
                         timeout=DRAWN_WITHIN, interval=0.01)
                program.close_alert()
                wait_for(lambda: pixels(place) == without_box, f"box {trial} off the screen")


class OnBareX(DesktopTest):
    # Nobody gives the focus back after a box here: the program takes it back itself.
    def test_focus_back_after_a_box(self):
        program = self.program()
        program.start_game()
        program.open_box()
        program.close_alert()
        program.keys("x")
        self.assertEqual(alert_text(wait_for(program.alert, "the box")), ONLY_DIGITS)

    # Nobody but another program moves a window here; under a box it is put back.
    def test_window_put_back_under_a_box(self):
        program = self.program()
        windows = program.windows
        window = program.main_window()
        program.start_game()
        program.open_box()
        held = windows.geometry(window), windows.state(window)
        windows.check("xdotool", "windowsize", str(window), "500", "400", "windowmove",
                      str(window), "10", "10")
        wait_for(lambda: (windows.geometry(window), windows.state(window)) == held,
                 f"the window back as it was, {held}")


class WithoutDisplay(DesktopTest):
    # A display where no X server answers: the program's own message, no abort.
    def test_a_display_that_cannot_be_opened(self):
        dead = 4000
        while os.path.exists(f"/tmp/.X11-unix/X{dead}") or os.path.exists(f"/tmp/.X{dead}-lock"):
            dead += 1
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY",
                                                                   "QT_QPA_PLATFORM")}
        said = subprocess.run([self.binary], env=dict(env, DISPLAY=f":{dead}"),
                              capture_output=True, timeout=20, check=False)
        error = said.stderr.decode()
        self.assertEqual(said.returncode, 1, error)
        self.assertIn(f'display ":{dead}"', error)
        self.assertNotIn("Qt platform plugin", error)


class OnTwoMonitors(DesktopTest):
    """Two monitors side by side on one X screen, as xrandr sets them up, under openbox: a box opens
    on the monitor that shows the game's window, centred there, its text wrapped at half that
    monitor's width. Large text (Xft.dpi 288) with Qt's scaling off, so that the letters grow and
    the pixels do not: a correction is then wider than half the right monitor and narrower than
    half the left one."""
    # Name, place (pixels/millimetres), the output it shows; the lines a correction takes there.
    MONITORS = [("LEFT", "1920/508x1080/286+0+0", "screen", 1),
                ("RIGHT", "1280/338x1024/270+1920+0", "none", 2)]

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for name, place, output, _ in cls.MONITORS:
            done = cls.desktop.run(["xrandr", "--setmonitor", name, place, output])
            if done.returncode != 0:
                raise AssertionError(f"xrandr --setmonitor {name}: {done.stderr.decode()}")

    @staticmethod
    def monitor(windows, name):
        """Where the monitor is as the X server tells it, less the window manager's panels."""
        listed = windows.check("xrandr", "--listmonitors")
        for line in listed.splitlines()[1:]:
            fields = line.split()
            if fields[1].lstrip("+*") == name:
                size, x, y = fields[2].split("+")
                width, height = (int(length.split("/")[0]) for length in size.split("x"))
                break
        else:
            raise AssertionError(f"no monitor {name}: {listed}")
        area = windows.work_area()
        left, top = max(int(x), area.x), max(int(y), area.y)
        right = min(int(x) + width, area.x + area.width)
        bottom = min(int(y) + height, area.y + area.height)
        return Geometry(left, top, right - left, bottom - top)

    @staticmethod
    def maximize_on(program, monitor):
        """The game's window moved onto the monitor and maximized there, as the player does."""
        windows, window = program.windows, program.main_window()
        windows.check("wmctrl", "-i", "-r", str(window), "-b",
                      "remove,maximized_vert,maximized_horz")
        wait_for(lambda: not windows.state(window) & MAXIMIZED, "the window not maximized")
        windows.check("wmctrl", "-i", "-r", str(window), "-e",
                      f"0,{monitor.x + 40},{monitor.y + 40},800,600")
        windows.check("wmctrl", "-i", "-r", str(window), "-b", "add,maximized_vert,maximized_horz")
        wait_for(lambda: MAXIMIZED <= windows.state(window) and windows.frame(window) == monitor,
                 f"the window maximized on {monitor} (it is {windows.frame(window)})")

    # Catches a box on the other monitor, or its text wrapped at another monitor's width.
    def test_box_centred_on_the_monitor_of_the_window(self):
        program = self.program(QT_ENABLE_HIGHDPI_SCALING="0")
        windows = program.windows
        program.start_game()
        problem = program.equation()
        texts = {}
        for wrong, (name, _, _, lines) in enumerate(self.MONITORS, start=1):
            monitor = self.monitor(windows, name)
            self.maximize_on(program, monitor)
            program.type_number(answer_of(problem) + 1)
            program.keys("Return")
            correction = wait_for(program.alert, "the correction")
            place = windows.geometry(program.box_window())
            label = program.find(lambda o: o.getRole() == pyatspi.ROLE_LABEL
                                 and o.name, root=correction, what="the correction's text")
            text = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            texts[name] = text.width, text.height, lines
            program.close_alert()
            problem = program.problem_announced(f". Risposte sbagliate {wrong}")
            # To the pixel; half a pixel is lost where the sizes' parities differ.
            self.assertLessEqual(abs(2 * (place.x - monitor.x) + place.width - monitor.width), 1,
                                 f"{name}: box at {place} on {monitor}")
            self.assertLessEqual(abs(2 * (place.y - monitor.y) + place.height - monitor.height),
                                 1, f"{name}: box at {place} on {monitor}")
            self.assertLessEqual(text.width, monitor.width // 2, f"{name}: text {texts[name]}")
        # Where it takes one line, the text is as wide as it is, and as tall as a line.
        one_line_width, line_height = next((width, height) for width, height, lines
                                           in texts.values() if lines == 1)
        narrowest = min(self.monitor(windows, name).width for name, *_ in self.MONITORS)
        self.assertGreater(one_line_width, narrowest // 2, f"a correction that wraps: {texts}")
        for name, (_, height, lines) in texts.items():
            self.assertLessEqual(abs(height - lines * line_height), lines,
                                 f"{name}: {lines} lines of {line_height} pixels: {texts}")


class OnMonitorRemoved(DesktopTest):
    """The two monitors of OnTwoMonitors under openbox, the right one removed while a box is
    open: where the desktop then puts the window stands. openbox moves a maximized window onto
    the monitor left, and leaves a window that may not move where it is; that one is moved as a
    desktop that gathers windows from a monitor gone would."""
    @classmethod
    def add_monitors(cls, names):
        for name, place, output, _ in OnTwoMonitors.MONITORS:
            if name in names:
                done = cls.desktop.run(["xrandr", "--setmonitor", name, place, output])
                if done.returncode != 0:
                    raise AssertionError(f"xrandr --setmonitor {name}: {done.stderr.decode()}")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.add_monitors({"LEFT", "RIGHT"})

    # Catches a window put back on a monitor that is gone, or un-maximized.
    def test_window_where_the_desktop_puts_it(self):
        program = self.program()
        windows = program.windows
        window = program.main_window()
        right = OnTwoMonitors.monitor(windows, "RIGHT")
        OnTwoMonitors.maximize_on(program, right)
        program.start_game()
        for maximized in (True, False):
            with self.subTest(maximized=maximized):
                if not maximized:
                    self.add_monitors({"RIGHT"})
                    windows.check("wmctrl", "-i", "-r", str(window), "-b",
                                  "remove,maximized_vert,maximized_horz")
                    windows.check("wmctrl", "-i", "-r", str(window), "-e",
                                  f"0,{right.x + 40},{right.y + 40},800,600")
                    wait_for(lambda: not windows.state(window) & MAXIMIZED and
                             windows.frame(window).x >= right.x,
                             f"the window on {right}, not maximized")
                program.open_box()
                done = self.desktop.run(["xrandr", "--delmonitor", "RIGHT"])
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                left = OnTwoMonitors.monitor(windows, "LEFT")
                if not maximized:
                    windows.check("wmctrl", "-i", "-r", str(window), "-e",
                                  f"0,{left.x + 40},{left.y + 40},800,600")

                def on_the_left():
                    frame = windows.frame(window)
                    if maximized:
                        return MAXIMIZED <= windows.state(window) and frame == left
                    return (not windows.state(window) & MAXIMIZED and left.x <= frame.x and
                            frame.x + frame.width <= left.x + left.width)
                what = "maximized on" if maximized else "wholly on"
                wait_for(on_the_left, f"the window {what} {left}")
                holds(on_the_left, f"the window {what} {left} under the box")
                program.close_alert()
                holds(on_the_left, f"the window {what} {left} after the box")


if __name__ == "__main__":
    unittest.main()
