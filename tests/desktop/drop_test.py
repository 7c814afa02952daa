#!/usr/bin/python3
"""Text dragged from another program and dropped on the game's fields, on a real X server, where
the drag goes from program to program as the window system reports the pointer: the fields take
none of it, while a plain text entry of the other program does, which shows that the drag
arrives at all. The fields' texts are read from the accessibility bus.

Each class runs in a private desktop of its own, one ctest entry each (desktop.drop.CLASS, see
CMakeLists.txt for its desktop), inside namespaces of its own where the system allows them; a
desktop that cannot start here is skipped. Inside a desktop it is a plain unittest file:
`python3 drop_test.py -v CLASS[.TEST]`."""

import os
import queue
import subprocess
import sys
import threading
import unittest

sys.dont_write_bytecode = True
from accessiblegame import ANSWER_CAPTION, DesktopTest  # noqa: E402
from accessibletree import centre_of, text_of  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class DragSource:
    """dragsource.py in the desktop, and what it tells."""

    def __init__(self, desktop, text):
        self.desktop = desktop
        self.process = desktop.start(
            [sys.executable, os.path.join(HERE, "dragsource.py"), text],
            env=dict(desktop.env, GDK_BACKEND="x11"), stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True)
        self.told = queue.Queue()
        threading.Thread(target=lambda: [self.told.put(line.strip())
                                         for line in self.process.stdout], daemon=True).start()
        self.plain_text = ""
        self.wait_told("ready")

    def wait_told(self, what):
        while True:
            try:
                line = self.told.get(timeout=60)
            except queue.Empty:
                raise AssertionError(f"the other program did not tell {what!r}") from None
            if line.startswith("plain:"):
                self.plain_text = line.partition(":")[2].strip()
            if line == what:
                return

    def close(self):
        self.desktop.stop(self.process)


class OnBareX(DesktopTest):
    def drag(self, program, text, to):
        """Drags text from the other program to the point to, with the pointer as the player
        moves it, and returns the other program once the drag has ended and it is closed."""
        source = DragSource(self.desktop, text)
        begin_x, begin_y = 960, 50
        to_x, to_y = to
        steps = ["mousemove", str(begin_x + 1), str(begin_y + 1), "mousemove", str(begin_x),
                 str(begin_y), "mousedown", "1", "sleep", "0.3",
                 "mousemove", str((begin_x + to_x) // 2), str((begin_y + to_y) // 2),
                 "sleep", "0.2", "mousemove", str(to_x + 1), str(to_y), "sleep", "0.2",
                 "mousemove", str(to_x), str(to_y), "sleep", "0.3", "mouseup", "1"]
        try:
            self.assertEqual(program.xdotool(*steps).returncode, 0)
            source.wait_told("drag ended")
        finally:
            # Gone before the next drag, whose press would otherwise reach this window if it were
            # still on top.
            source.close()
        return source

    # Shows that the drag reaches a text field at all: a plain entry takes the text.
    def test_a_plain_entry_takes_the_text(self):
        program = self.program()
        source = self.drag(program, "7x", (1000, 220))
        self.assertEqual(source.plain_text, "7x")

    # Catches dropped text that passes by the character filters and by the rules applied when a
    # range field is left.
    def test_fields_take_no_dropped_text(self):
        for field, text in ((ANSWER_CAPTION, "7x"), ("Massimo", "500")):
            with self.subTest(field=field):
                program = self.program()
                target = program.field(field)
                before = text_of(target)
                self.drag(program, text, centre_of(target))
                self.assertEqual(text_of(target), before)
                program.close()


if __name__ == "__main__":
    unittest.main()
