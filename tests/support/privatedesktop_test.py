#!/usr/bin/python3
"""The private desktop ends what it started and touches nothing else, where no namespaces keep it
apart (a chroot, a container, a user who is not root): for each window manager, with two X servers
of another program running beside it (one with its lock file, one without, as every X server
started with -displayfd runs), a desktop is opened and closed, and then no process that it started
(directly or not, ones that left its process group or session included) is alive, no X lock file
or socket of its own is left in /tmp, and the other program's servers still have their files and
still answer on them.

Usage: privatedesktop_test.py [WINDOW_MANAGER...]   (openbox weston mutter kwin by default)
Exits 77 (skipped) when no desktop could be had here."""

import ctypes
import glob
import os
import re
import socket
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import privatedesktop  # noqa: E402
from privatedesktop import CannotStart, PrivateDesktop, wait_for  # noqa: E402

SKIP = 77
PR_SET_CHILD_SUBREAPER = 36
X_FILES = ("/tmp/.X*-lock", "/tmp/.X11-unix/X*")


def process_table():
    """Every process: pid -> (parent, state, start time)."""
    table = {}
    for name in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{name}/stat", "rb") as file:
                stat = file.read()
        except (OSError, ValueError):
            continue
        fields = stat[stat.rindex(b")") + 2:].split()
        table[int(name)] = (int(fields[1]), fields[0].decode(), int(fields[19]))
    return table


def descendants(table, root):
    """The processes below root: pid -> start time."""
    found, stack = {}, [root]
    while stack:
        parent = stack.pop()
        for pid, (ppid, _, start) in table.items():
            if ppid == parent and pid not in found:
                found[pid] = start
                stack.append(pid)
    return found


def alive(processes):
    """Of processes (pid -> start time), those still running, with their command lines."""
    table = process_table()
    left = {}
    for pid, start in processes.items():
        entry = table.get(pid)
        if entry and entry[1] not in "ZX" and entry[2] == start:
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as file:
                    left[pid] = file.read().replace(b"\0", b" ").decode(errors="replace").strip()
            except OSError:
                left[pid] = "?"
    return left


def x_files():
    """The X servers' lock files and sockets in /tmp: path -> inode."""
    files = {}
    for pattern in X_FILES:
        for path in glob.glob(pattern):
            try:
                files[path] = os.lstat(path).st_ino
            except OSError:
                pass
    return files


def display_of(path):
    return int(re.search(r"X(\d+)", os.path.basename(path)).group(1))


def lock_pid(path):
    try:
        with open(path, encoding="ascii", errors="replace") as file:
            return int(file.read().strip() or 0)
    except (OSError, ValueError):
        return 0


def answers(path):
    """Whether a server accepts connections on the socket file path."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(5)
        try:
            connection.connect(path)
            return True
        except OSError:
            return False


class OtherServer:
    """An X server of another program, started beside the desktop: with its lock file (Xvfb :N
    on the lowest display that has neither lock nor socket), or without one (Xvfb -displayfd)."""

    def __init__(self, locked):
        self.locked = locked
        self.display = None
        self.process = None

    def __enter__(self):
        env = {key: value for key, value in os.environ.items()
               if key not in privatedesktop.SESSION_VARIABLES}
        common = ["-screen", "0", "640x480x24", "-nolisten", "tcp"]
        for number in range(200):
            if self.locked and any(os.path.lexists(path) for path in self._files(number)):
                continue
            # With -displayfd an X server makes no lock file; on a display of its own it does.
            read_end, write_end = os.pipe()
            place = [f":{number}"] if self.locked else ["-displayfd", str(write_end)]
            self.process = subprocess.Popen(
                ["Xvfb", *place, *common], pass_fds=(write_end,), env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            os.close(write_end)
            try:
                if not self.locked:
                    self.display = int(privatedesktop._read_line(read_end, "the X server"))
                    return self
                self.display = number
                if wait_for(lambda: self.process.poll() is not None or self.answers(),
                            "the X server") is True and self.process.poll() is None:
                    return self
                self.process.wait()
            finally:
                os.close(read_end)
        raise AssertionError("no free display for the other X server")

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()

    def _files(self, number):
        return [f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}"]

    def files(self):
        """The files it must keep: its socket, and its lock if it made one."""
        return self._files(self.display)[0 if self.locked else 1:]

    def answers(self):
        return (self.process.poll() is None and answers(f"/tmp/.X11-unix/X{self.display}") and
                subprocess.run(["xprop", "-display", f":{self.display}", "-root"],
                               capture_output=True, check=False).returncode == 0)


class EndsWhatItStarted(unittest.TestCase):
    window_manager = None
    maxDiff = None

    def test_ends_what_it_started_and_nothing_else(self):
        desktop = PrivateDesktop(window_manager=self.window_manager)
        missing = desktop.missing_tools(["xprop"])
        if missing:
            self.skipTest(f"missing {', '.join(missing)}")
        me = os.getpid()
        with OtherServer(locked=True) as locked, OtherServer(locked=False) as lockless:
            others = (locked, lockless)
            theirs = {path: inode for path, inode in x_files().items()
                      if path in locked.files() + lockless.files()}
            self.assertEqual(len(theirs), 3, f"the other program's files: {sorted(theirs)}")
            before = x_files()
            try:
                with desktop:
                    started = {pid: start for pid, start in
                               descendants(process_table(), me).items()
                               if pid not in (locked.process.pid, lockless.process.pid)}
                    displays = {int(desktop.env[key].lstrip(":"))
                                for key in ("DISPLAY", "XVFB_DISPLAY") if key in desktop.env}
                    made = {path for path in set(x_files()) - set(before)
                            if display_of(path) in displays or lock_pid(path) in started}
            except CannotStart as error:
                self.skipTest(f"{self.window_manager} cannot start here: {error}")
            # What this desktop made, or what is made for displays that it held.
            displays |= {display_of(path) for path in made}
            left = alive(started)
            left_files = sorted(path for path in x_files() if display_of(path) in displays and
                                (lock_pid(path) in (*started, me) if path.endswith("-lock")
                                 else not answers(path)))
            kept = {path: inode for path, inode in x_files().items() if path in theirs}
            still_answering = [other.display for other in others if other.answers()]
            # Whatever it left must not outlive the test.
            for pid in left:
                os.kill(pid, 9)
            for path in left_files:
                os.unlink(path)
        # All four told at once.
        self.assertEqual(
            {"processes of the desktop running": left,
             "X server files of the desktop in /tmp": left_files,
             "the other program's X server files": kept,
             "the other program's X servers answering": still_answering},
            {"processes of the desktop running": {},
             "X server files of the desktop in /tmp": [],
             "the other program's X server files": theirs,
             "the other program's X servers answering": [locked.display, lockless.display]})

def load_tests(loader, tests, pattern):
    chosen = [name for name in sys.argv[1:] if not name.startswith("-")]
    suite = unittest.TestSuite()
    for name in chosen or privatedesktop.WINDOW_MANAGERS:
        case = type(f"On{name.capitalize()}", (EndsWhatItStarted,), {"window_manager": name})
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


def main():
    # Orphans of what the desktop starts come to this process, so that none escapes the count by
    # leaving its parent, session or process group.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    suite = load_tests(unittest.defaultTestLoader, None, None)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    return SKIP if len(result.skipped) == result.testsRun else 0


if __name__ == "__main__":
    sys.exit(main())
