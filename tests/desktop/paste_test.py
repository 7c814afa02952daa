#!/usr/bin/python3
"""Ten megabytes of digits pasted into the game's fields on a real X server, by Shift+Insert from
the clipboard, by the middle button from the selection, and by a screen reader's text insert: once
the paste is in, the program is idle (under 5 % of a core) and answers the accessibility bus at
once. Another program owns the clipboard and the selection, as any would.

Each class runs in a private desktop of its own, one ctest entry each (desktop.paste.CLASS, see
CMakeLists.txt for its desktop), inside namespaces of its own where the system allows them; a
desktop that cannot start here is skipped. Inside a desktop it is a plain unittest file:
`python3 paste_test.py -v CLASS[.TEST]`."""

import os
import queue
import subprocess
import sys
import threading
import time
import unittest

sys.dont_write_bytecode = True
from accessiblegame import DesktopTest  # noqa: E402
from accessibletree import centre_of, text_of  # noqa: E402
from privatedesktop import wait_for  # noqa: E402

PASTE = "".join(str(1 + i % 9) + "000000" for i in range(10 * 1000 * 1000 // 7))

# Offers PASTE on the clipboard and as the selection until it is ended.
CLIPBOARD_OWNER = """
import sys
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk
text = sys.stdin.read()
for selection in (Gdk.SELECTION_CLIPBOARD, Gdk.SELECTION_PRIMARY):
    Gtk.Clipboard.get(selection).set_text(text, -1)
print("ready", flush=True)
Gtk.main()
"""


def cpu_seconds(pid):
    """The processor time the process has used so far, user and system."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class OnBareX(DesktopTest):
    def own_the_clipboard(self):
        owner = self.desktop.start([sys.executable, "-c", CLIPBOARD_OWNER],
                                   env=dict(self.desktop.env, GDK_BACKEND="x11"),
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(self.desktop.stop, owner)
        owner.stdin.write(PASTE)
        owner.stdin.close()
        told = queue.Queue()
        threading.Thread(target=lambda: told.put(owner.stdout.readline()), daemon=True).start()
        self.assertEqual(told.get(timeout=60).strip(), "ready")

    def assert_idle_after_paste(self, program, field, before):
        """Waits for the paste to land in field and settle, then measures the program."""
        wait_for(lambda: text_of(field) != before, "the paste in the field", timeout=120)
        length = -1
        while length != len(text_of(field)):
            length = len(text_of(field))
            time.sleep(1)
        pid = program.process.pid
        began, used = time.monotonic(), cpu_seconds(pid)
        time.sleep(5)
        share = (cpu_seconds(pid) - used) / (time.monotonic() - began)
        slowest = 0.0
        for _ in range(5):
            asked = time.monotonic()
            text_of(field)
            slowest = max(slowest, time.monotonic() - asked)
        print(f"{length} characters kept; {share:.1%} of a core; slowest accessibility "
              f"answer {slowest:.3f} s", file=sys.stderr)
        self.assertLess(share, 0.05)
        self.assertLess(slowest, 0.5)

    # Catches a field that takes a paste whole: its caret's blink laid ten megabytes out again.
    def test_shift_insert_into_the_answer_field(self):
        self.own_the_clipboard()
        program = self.program()
        answer = program.start_game()
        program.keys("shift+Insert")
        self.assert_idle_after_paste(program, answer, "")

    def test_middle_button_into_minimo(self):
        self.own_the_clipboard()
        program = self.program()
        field = program.field("Minimo")
        x, y = centre_of(field)
        before = text_of(field)
        program.xdotool("mousemove", "--sync", str(x), str(y), "click", "2")
        self.assert_idle_after_paste(program, field, before)

    def test_screen_reader_insert_into_massimo(self):
        program = self.program()
        field = program.field("Massimo")
        before = text_of(field)
        field.queryEditableText().insertText(0, PASTE, len(PASTE))
        self.assert_idle_after_paste(program, field, before)


if __name__ == "__main__":
    unittest.main()
