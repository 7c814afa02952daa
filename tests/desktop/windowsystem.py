"""The desktop's X display (XWayland's under a compositor) as a window manager and its programs
see it, through the X tools (xdotool, xprop, xwininfo): windows, their properties and places, and
keys and the pointer where a keyboard's and a mouse's go in."""

import contextlib
import json
import os
import re
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import privatedesktop  # noqa: E402
from privatedesktop import wait_for  # noqa: E402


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
