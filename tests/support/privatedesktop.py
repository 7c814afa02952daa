#!/usr/bin/python3
"""A private desktop for the tests and the benchmarks, and the one place that knows how to start
one: an X server (Xvfb), and on request a window manager or a Wayland compositor with XWayland, a
session bus and the accessibility bus. All of it is started for one caller and ended with it;
nothing of the machine's own session is used or changed.

The pieces (options of the command, keyword arguments of PrivateDesktop):
  --screen WxH, screen     Xvfb's screen, by default 1280x1024; always started (DISPLAY)
  --xvfb-arg A, xvfb_args  further arguments for Xvfb (repeatable)
  --keyboard-layout L      the X server's keyboard layout, as setxkbmap names it (say it, or
                           us:intl for a layout and its variant: dead keys)
  --xft-dpi N, xft_dpi     the desktop's font resolution (the X resource Xft.dpi)
  --window-manager NAME    openbox, the window manager, on the X server; or a Wayland compositor
                           with XWayland, shown in a window that fills the X server's screen:
                           weston, mutter (GNOME's) or kwin (KDE Plasma's). A compositor takes
                           the X server's keys and clicks: DISPLAY is then XWayland's display,
                           WAYLAND_DISPLAY the compositor's socket and XVFB_DISPLAY the X server
                           under it, where xdotool's keys and clicks reach the compositor's input
  --session-bus            a D-Bus session bus (DBUS_SESSION_BUS_ADDRESS)
  --accessibility          the accessibility bus and its registry, switched on as a screen reader
                           does (with a session bus)
  --ibus ENGINE, ibus      the IBus input method with ENGINE as IBus names it (xkb:us:intl:eng,
                           say), and QT_IM_MODULE=ibus for Qt programs (with a session bus)
  --fcitx5, fcitx5         the Fcitx 5 input method with its keyboard engine, and
                           QT_IM_MODULE=fcitx for Qt programs (with a session bus); not with IBus
The desktop has its own HOME, XDG_RUNTIME_DIR and XDG folders; QT_QPA_PLATFORM, the variables of
the machine's own session and its desktop's theme and scaling for Qt are taken away, so a program
picks its window system and draws as on a plain desktop.

Closing the desktop ends every process it started and whatever those started, also the ones that
left its process group or session (KWin runs its client in a session of its own): the process that
opens the desktop is their subreaper, so that none leaves its tree, and each carries the desktop's
mark in its environment. The X servers' lock files and sockets in /tmp that it leaves are removed
then: those of displays it reserved itself, and those whose lock names a process of the desktop
that has ended; never another server's.

Two ways to use it:
  Python:  with PrivateDesktop(window_manager="mutter", accessibility=True) as desktop: ...
           (desktop.env, desktop.start(args), desktop.run(args), desktop.path(name)).
  Command: privatedesktop.py [PIECES] [--isolated] [--require TOOL...] -- COMMAND [ARG...]
           runs COMMAND in the desktop and exits with its status; inside, Desktop.running() is
           the desktop it runs in. --isolated runs it all in namespaces of its own (isolate()).
           Exits 77, which ctest counts as skipped, when a desktop cannot start here or a
           program it needs, or one --require names (--require-module: a Python module), is
           missing; a missing one fails where CALCOLAMPO_REQUIRE_E2E=1 (the test script).
"""

import argparse
import ctypes
import glob
import importlib.util
import os
import re
import select
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# A loaded machine may take this long for any one step: a server starting, a window manager
# taking over, a bus answering.
STEP_TIMEOUT = 60.0

# Of the caller's environment, what belongs to its own session and must not leak into this one.
SESSION_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XVFB_DISPLAY", "XAUTHORITY",
                     "DBUS_SESSION_BUS_ADDRESS", "QT_IM_MODULE", "GTK_IM_MODULE", "XMODIFIERS",
                     "IBUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_SESSION_TYPE",
                     "XDG_CURRENT_DESKTOP", "SESSION_MANAGER", "QT_QPA_PLATFORM",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                     "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR")

WINDOW_MANAGERS = ("openbox", "weston", "mutter", "kwin")
# The program each one needs, by the name Debian's packages install.
WINDOW_MANAGER_PROGRAMS = {"openbox": ["openbox"], "weston": ["weston", "Xwayland", "xmessage"],
                           "mutter": ["mutter", "Xwayland"], "kwin": ["kwin_wayland", "Xwayland"]}
ACCESSIBILITY_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ACCESSIBILITY_REGISTRY = "/usr/libexec/at-spi2-registryd"
IBUS_CONFIG = "/usr/libexec/ibus-memconf"
# Fcitx 5's addons that only show things, or that would answer for IBus: only the engine at work.
FCITX5_ADDONS_OFF = ("classicui", "kimpanel", "notificationitem", "notifications", "clipboard",
                     "emoji", "quickphrase", "spell", "unicode", "wayland", "waylandim",
                     "ibusfrontend")
WAYLAND_SOCKET = "wayland-0"
# In the environment of every process of a desktop: the desktop's own folder.
DESKTOP_MARK = "CALCOLAMPO_PRIVATE_DESKTOP"
# And the window manager it runs, empty for none.
WINDOW_MANAGER_VARIABLE = "CALCOLAMPO_PRIVATE_DESKTOP_WINDOW_MANAGER"
# The exit status by which ctest counts a test as skipped.
SKIP = 77
X_LOCK = "/tmp/.X{}-lock"
X_SOCKETS = "/tmp/.X11-unix"
X_SOCKET = X_SOCKETS + "/X{}"
PR_SET_CHILD_SUBREAPER = 36
PR_GET_CHILD_SUBREAPER = 37


class CannotStart(Exception):
    """A piece of the desktop that does not start on this machine, though it is installed."""


def wait_for(condition, what, timeout=STEP_TIMEOUT, interval=0.05):
    """Returns condition()'s first true value; fails after timeout seconds, or as soon as
    condition fails an assertion. Any other exception from condition counts as not yet (an
    object may die while the program changes its windows)."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except (AssertionError, CannotStart):
            raise
        except Exception as error:  # noqa: BLE001 - any failure to read is "not yet"
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


def _read_line(stream_fd, what, timeout=STEP_TIMEOUT):
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream_fd], [], [], left)[0]:
            raise AssertionError(f"timed out waiting for {what}")
        chunk = os.read(stream_fd, 256)
        if not chunk:
            raise AssertionError(f"{what}: the process ended first")
        data += chunk
    return data.decode().strip()


def _tail(path, lines=40):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-lines:])
    except OSError:
        return ""


# --- Processes and X server files, read from /proc and /tmp -----------------------------------

def _process_table():
    """Every process: pid -> (parent pid, process group, state, start time). The start time tells
    a process from a later one that got its number."""
    table = {}
    for name in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{name}/stat", "rb") as file:
                stat = file.read()
        except OSError:
            continue
        fields = stat[stat.rindex(b")") + 2:].split()
        table[int(name)] = (int(fields[1]), int(fields[2]), fields[0], int(fields[19]))
    return table


def _environment_has(pid, entry):
    try:
        with open(f"/proc/{pid}/environ", "rb") as file:
            return entry in file.read().split(b"\0")
    except OSError:
        return False


def _running(table, pid, start):
    entry = table.get(pid)
    return entry is not None and entry[3] == start and entry[2] not in (b"Z", b"X")


def _process_exists(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def _read_lock(path):
    """The pid an X server's lock file names, or None."""
    try:
        with open(path, encoding="ascii") as file:
            return int(file.read().strip())
    except (OSError, ValueError):
        return None


def _answers(path):
    """Whether anything accepts connections on the socket file path: a server that still runs,
    whoever started it."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(1.0)
        try:
            connection.connect(path)
        except (FileNotFoundError, ConnectionRefusedError):
            return False
        except OSError:
            return True
        return True


def _remove_dead_socket(number, patience=5.0):
    """Removes the display's socket file once nothing answers on it; a server of the desktop that
    is still going away, on a loaded machine, may answer a moment longer."""
    path = X_SOCKET.format(number)
    deadline = time.monotonic() + patience
    while os.path.lexists(path) and _answers(path):
        if time.monotonic() > deadline:
            return
        time.sleep(0.1)
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass


def _listening(address):
    """A listening Unix socket at address, or None where that address is taken."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        server.bind(address)
        server.listen(128)
        return server
    except OSError:
        server.close()
        return None


class ReservedDisplay:
    """An X display number held for this desktop: its lock file, naming this process, made where
    no other server has a lock file, an abstract socket or a socket file, and optionally its
    listening sockets. Nothing of another server is removed to get one: the X servers started
    with -displayfd make no lock file, and a compositor that picks a display by lock files alone
    would take such a server's display and delete its socket file (KWin does)."""

    def __init__(self, sockets=False):
        if not os.path.isdir(X_SOCKETS):
            os.makedirs(X_SOCKETS, exist_ok=True)
            os.chmod(X_SOCKETS, 0o1777)
        self.sockets = []
        for number in range(1000):
            if os.path.lexists(X_SOCKET.format(number)):
                continue
            try:
                lock = os.open(X_LOCK.format(number), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                continue
            with os.fdopen(lock, "w", encoding="ascii") as file:
                file.write(f"{os.getpid():10d}\n")
            self.number = number
            abstract = _listening("\0" + X_SOCKET.format(number))
            held = [abstract]
            if abstract and sockets:
                held.append(_listening(X_SOCKET.format(number)))
            if all(held):
                if sockets:
                    self.sockets = held
                else:
                    abstract.close()
                return
            for server in filter(None, held):
                server.close()
            self._unlock()
        raise CannotStart("no free X display")

    @property
    def name(self):
        return f":{self.number}"

    def fds(self):
        return [server.fileno() for server in self.sockets]

    def close_sockets(self):
        """Closes this process's copies, once the server has its own."""
        for server in self.sockets:
            server.close()

    def release(self):
        """Gives the display back, once every process that used it has ended."""
        self.close_sockets()
        _remove_dead_socket(self.number)
        self._unlock()

    def _unlock(self):
        path = X_LOCK.format(self.number)
        if _read_lock(path) == os.getpid():
            os.unlink(path)


class Desktop:
    """A desktop's environment, its folder and the processes started in it."""

    def __init__(self, env=None, root=None, window_manager=None):
        self.env = dict(env or {})
        self._root = root
        self.window_manager = window_manager
        self._processes = []
        self._group = None

    @classmethod
    def running(cls):
        """The private desktop this process runs in (started by the command), or None."""
        root = os.environ.get(DESKTOP_MARK)
        if not root:
            return None
        return cls(os.environ, root, os.environ.get(WINDOW_MANAGER_VARIABLE) or None)

    def path(self, name):
        return os.path.join(self._root, name)

    def run(self, args, timeout=STEP_TIMEOUT, **kwargs):
        """Runs a short command in the desktop and returns its completed process."""
        if "input" not in kwargs:
            kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("stdout", subprocess.PIPE)
        kwargs.setdefault("stderr", subprocess.PIPE)
        return subprocess.run(args, env=self.env, timeout=timeout, check=False, **kwargs)

    def start(self, args, env=None, **kwargs):
        """Starts a process of the desktop: it, and what it starts, end with the desktop if not
        before (they carry its mark in their environment)."""
        process = subprocess.Popen(args, env=env or self.env, **kwargs)
        self._processes.append(process)
        return process

    def stop(self, process, timeout=5.0):
        """Ends one process of the desktop: asked first, then killed."""
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for stream in (process.stdin, process.stdout, process.stderr):
            if stream:
                stream.close()


class PrivateDesktop(Desktop):
    def __init__(self, screen="1280x1024", xvfb_args=(), keyboard_layout=None, xft_dpi=None,
                 window_manager=None, session_bus=False, accessibility=False, ibus=None,
                 fcitx5=False):
        if window_manager not in (None, *WINDOW_MANAGERS):
            raise ValueError(f"no window manager {window_manager!r}: one of {WINDOW_MANAGERS}")
        if ibus and fcitx5:
            raise ValueError("one input method at a time: ask for IBus or Fcitx 5")
        self.screen = screen
        self.xvfb_args = list(xvfb_args)
        self.keyboard_layout = keyboard_layout
        self.xft_dpi = xft_dpi
        self.window_manager = window_manager
        self.session_bus = session_bus or accessibility or bool(ibus) or fcitx5
        self.accessibility = accessibility
        self.ibus = ibus
        self.fcitx5 = fcitx5
        super().__init__(window_manager=window_manager)
        # The process that opened the desktop, the processes of the desktop seen so far (pid ->
        # start time) and the X displays reserved for it.
        self._owner = None
        self._known = {}
        self._displays = []
        self._x_displays = set()
        self._was_subreaper = None
        self.accessibility_bus = None
        self.xvfb_display = None

    @property
    def compositor(self):
        """Whether the window manager is a Wayland compositor, which runs the X programs in its
        XWayland."""
        return self.window_manager in ("weston", "mutter", "kwin")

    def tools(self):
        """The programs the pieces asked for need (Debian: xvfb, x11-xserver-utils, x11-utils,
        x11-xkb-utils, openbox, weston, mutter, kwin-wayland, xwayland, dbus, libglib2.0-bin,
        at-spi2-core, ibus, fcitx5)."""
        tools = ["Xvfb", "xprop"]
        if self.keyboard_layout:
            tools.append("setxkbmap")
        if self.xft_dpi:
            tools.append("xrdb")
        tools += WINDOW_MANAGER_PROGRAMS.get(self.window_manager, [])
        if self.session_bus:
            tools.append("dbus-daemon")
        if self.accessibility:
            tools += ["gdbus", ACCESSIBILITY_LAUNCHER, ACCESSIBILITY_REGISTRY]
        if self.ibus:
            tools += ["ibus-daemon", "ibus", IBUS_CONFIG]
        if self.fcitx5:
            tools += ["fcitx5", "gdbus"]
        return tools

    def start(self, args, env=None, **kwargs):
        """Starts a process of the desktop in the desktop's process group, which its first
        process, the X server, leads while the desktop is open."""
        process = super().start(args, env, process_group=self._group or 0, **kwargs)
        self._group = self._group or process.pid
        return process

    def missing_tools(self, extra=()):
        return [tool for tool in [*self.tools(), *extra] if shutil.which(tool) is None]

    def __enter__(self):
        # Whatever the desktop starts stays below this process until it ends, even when its parent
        # ends first: it cannot get lost to the count when the desktop closes.
        self._owner = os.getpid()
        libc = ctypes.CDLL(None, use_errno=True)
        state = ctypes.c_int(0)
        libc.prctl(PR_GET_CHILD_SUBREAPER, ctypes.byref(state), 0, 0, 0)
        self._was_subreaper = state.value
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self._root = tempfile.mkdtemp(prefix="calcolampo-desktop-")
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self):
        runtime = self.path("runtime")
        os.mkdir(runtime, 0o700)
        home = self.path("home")
        os.mkdir(home)
        env = {key: value for key, value in os.environ.items() if key not in SESSION_VARIABLES}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   # No theme of the machine's desktop changes what a program draws.
                   QT_QPA_PLATFORMTHEME="",
                   # The accessibility switch stays in this session, not in the user's dconf.
                   GSETTINGS_BACKEND="memory")
        env[DESKTOP_MARK] = self._root
        env[WINDOW_MANAGER_VARIABLE] = self.window_manager or ""
        self.env = env

        self._start_x()
        if self.keyboard_layout:
            layout, _, variant = self.keyboard_layout.partition(":")
            self._check(["setxkbmap", "-layout", layout, *(["-variant", variant] if variant
                                                          else [])])
        if self.xft_dpi:
            self._check(["xrdb", "-merge"], input=f"Xft.dpi: {self.xft_dpi}\n")
        # The compositors use the session bus, which the programs in them then share.
        if self.session_bus or self.window_manager in ("mutter", "kwin"):
            bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(bus.stdout.fileno(), "the session bus")
        if self.window_manager == "openbox":
            self._start_openbox()
        elif self.window_manager == "weston":
            self._start_weston()
        elif self.window_manager == "mutter":
            self._start_mutter()
        elif self.window_manager == "kwin":
            self._start_kwin()
        if self.accessibility:
            self._start_accessibility()
        if self.ibus:
            self._start_ibus()
        if self.fcitx5:
            self._start_fcitx5()
        # Noted while they run: the X servers' lock files name them.
        self._members(_process_table())

    def _start_x(self):
        # Xvfb on a display reserved here (with -displayfd it would make no lock file, and a
        # compositor elsewhere on the machine could take its display), writing its number when it
        # accepts clients. Should another server take the display's sockets first, Xvfb ends and
        # the next display is tried. A key that a loaded machine keeps down for long must not
        # repeat. Without -noreset the server would forget the keyboard layout and the resources
        # set here whenever its last client leaves.
        for attempt in range(3):
            display = self._reserve_display()
            read_end, write_end = os.pipe()
            with open(self.path("xvfb.log"), "a", encoding="utf-8") as log:
                xvfb = self.start(["Xvfb", display.name, "-nolock", "-displayfd", str(write_end),
                                   "-screen", "0", f"{self.screen}x24", "-nolisten", "tcp",
                                   "-ardelay", "60000", "-noreset", *self.xvfb_args],
                                  pass_fds=(write_end,), stdout=log, stderr=log)
            os.close(write_end)
            try:
                _read_line(read_end, "the X server")
                break
            except AssertionError as error:
                if xvfb.poll() is None or attempt == 2:
                    raise AssertionError(f"{error}: {_tail(self.path('xvfb.log'))}") from None
            finally:
                os.close(read_end)
        self.xvfb_display = display.name
        self.env["DISPLAY"] = display.name

    def _reserve_display(self, sockets=False):
        display = ReservedDisplay(sockets)
        self._displays.append(display)
        return display

    def window_manager_up(self):
        """Whether an EWMH window manager has announced itself on the root window of DISPLAY."""
        return b"window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout

    def _start_openbox(self):
        # On a loaded machine openbox may give up on a server that has only just started; then it
        # is started again, up to three times.
        log_path = self.path("openbox.log")
        for _ in range(3):
            with open(log_path, "a", encoding="utf-8") as log:
                openbox = self.start(["openbox", "--sm-disable"], stdout=log, stderr=log)
            wait_for(lambda: self.window_manager_up() or openbox.poll() is not None,
                     "the window manager")
            if self.window_manager_up():
                return
        raise CannotStart(f"openbox ended: {_tail(log_path)}")

    # --- The compositors -----------------------------------------------------------------------
    # Each shows its output in a window of the X server that fills its screen. With no window
    # manager there the keyboard follows the pointer, which starts in the middle, so the compositor
    # takes the server's keys. Xvfb has no GPU: the compositors draw in software. No configuration
    # of the machine's, no screen lock while a test thinks. XWayland's socket and lock file go to
    # /tmp like any X server's; weston and mutter pick a free display by them, and take none that
    # another server listens on.

    def _start_weston(self):
        log_path = self.path("weston.log")
        width, height = self.screen.split("x")
        weston = self.start(["weston", "--backend=x11-backend.so", f"--width={width}",
                             f"--height={height}", "--use-pixman", "--no-config", "--idle-time=0",
                             f"--socket={WAYLAND_SOCKET}", "--xwayland", f"--log={log_path}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def xwayland_display():
            if weston.poll() is not None:
                raise CannotStart(f"weston ended: {_tail(log_path)}")
            with open(log_path, encoding="utf-8", errors="replace") as log:
                for line in log:
                    if "xserver listening on display :" in line:
                        return line.rsplit(" ", 1)[1].strip()
            return None
        self.env.update(DISPLAY=wait_for(xwayland_display, "weston's XWayland"),
                        WAYLAND_DISPLAY=WAYLAND_SOCKET, XVFB_DISPLAY=self.xvfb_display)
        self._wait_for_xwayland_window_manager("weston", weston, log_path)
        # weston's X11 backend learns where the pointer is only as it enters weston's window.
        # That window appears under the pointer, and now and then weston misses that first
        # entry: it then keeps its pointer in its top left corner, over its panel, however the
        # pointer moves, and every click lands there. A window over the whole screen for a
        # moment makes the pointer leave weston's window and enter it again.
        self._check(["xmessage", "-display", self.xvfb_display, "-geometry",
                     f"{width}x{height}+0+0", "-timeout", "1", "."])

    def _start_mutter(self):
        # Its nested backend with a monitor the size of the X server's screen, drawn by Mesa's
        # software renderer.
        self._start_with_client("mutter", [
            "mutter", "--nested", "--wayland", "--wayland-display", WAYLAND_SOCKET, "--"],
            MUTTER_DEBUG_DUMMY_MODE_SPECS=self.screen, LIBGL_ALWAYS_SOFTWARE="1")

    def _start_kwin(self):
        # Debian's kwin_wayland carries a file capability (cap_sys_resource in KWin 5.27,
        # cap_sys_nice in 6.3) that a container may refuse to grant, and then refuses to run it at
        # all; a copy of the program has none, and KWin runs without it.
        program = self.path("kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), program)
        width, height = self.screen.split("x")
        # Its XWayland listens on a display reserved here. Left to pick one, KWin goes by the lock
        # files alone: on a display without one (any Xvfb started with -displayfd) it deletes the
        # server's socket file before it finds the display taken.
        xwayland = self._reserve_display(sockets=True)
        listen = [arg for fd in xwayland.fds() for arg in ("--xwayland-fd", str(fd))]
        self._start_with_client("kwin", [
            program, "--x11-display", self.xvfb_display, "--width", width, "--height", height,
            "--socket", WAYLAND_SOCKET, "--xwayland", *listen, "--xwayland-display",
            xwayland.name, "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"],
            LIBGL_ALWAYS_SOFTWARE="1", joined=True, pass_fds=xwayland.fds())
        xwayland.close_sockets()

    def _start_with_client(self, name, command, joined=False, pass_fds=(), **env):
        """Starts a compositor that runs a client of its own once it and its XWayland are up: the
        client writes the environment the compositor gives its clients (DISPLAY, WAYLAND_DISPLAY,
        XAUTHORITY) into a file, and stays. The compositor takes the client's command line as
        separate arguments, or joined into one argument."""
        log_path = self.path(f"{name}.log")
        ready = self.path(f"{name}.env")
        client = ["sh", "-c", 'env -0 >"$0.partial" && mv "$0.partial" "$0" && exec sleep 1d',
                  ready]
        with open(log_path, "a", encoding="utf-8") as log:
            compositor = self.start(command + ([shlex.join(client)] if joined else client),
                                    env=dict(self.env, **env), pass_fds=pass_fds, stdout=log,
                                    stderr=log)

        def client_environment():
            if compositor.poll() is not None:
                raise CannotStart(f"{name} ended: {_tail(log_path)}")
            with open(ready, "rb") as file:
                return dict(entry.decode().split("=", 1)
                            for entry in file.read().split(b"\0") if entry)
        given = wait_for(client_environment, f"{name} and its XWayland")
        self.env.update({key: given[key] for key in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY")
                         if given.get(key)}, XVFB_DISPLAY=self.xvfb_display)
        self._wait_for_xwayland_window_manager(name, compositor, log_path)

    def _wait_for_xwayland_window_manager(self, name, compositor, log_path):
        # The compositor's window manager for XWayland announces itself, and only then does a
        # window get a frame and the focus.
        def up():
            if compositor.poll() is not None:
                raise CannotStart(f"{name} ended: {_tail(log_path)}")
            return self.window_manager_up()
        try:
            wait_for(up, f"{name}'s window manager on XWayland")
        except AssertionError as error:
            raise CannotStart(f"{error}: {_tail(log_path)}") from None

    # --- Buses and input methods ---------------------------------------------------------------

    def _start_accessibility(self):
        self.start([ACCESSIBILITY_LAUNCHER, "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Called before it has an owner, the session bus would start a second launcher.
        wait_for(lambda: self._has_owner("org.a11y.Bus"), "the accessibility bus launcher")
        for switch in ("IsEnabled", "ScreenReaderEnabled"):
            self._gdbus("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
                        "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", switch,
                        "<true>")
        reply = self._gdbus("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                            "--method", "org.a11y.Bus.GetAddress")
        self.accessibility_bus = reply.strip().strip("(),'")
        self.start([ACCESSIBILITY_REGISTRY], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self._has_owner("org.a11y.atspi.Registry", self.accessibility_bus),
                 "the accessibility registry")

    def _start_ibus(self):
        # Its settings in memory, no panel or emoji window: only the engine at work. It finds
        # itself through the desktop's HOME and DISPLAY, and so do the programs.
        with open(self.path("ibus.log"), "a", encoding="utf-8") as log:
            self.start(["ibus-daemon", "--replace", f"--config={IBUS_CONFIG}", "--panel=disable",
                        "--emoji-extension=disable"], stdout=log, stderr=log)
        # Asked again until the daemon answers and has the engine.
        wait_for(lambda: self.run(["ibus", "engine", self.ibus]).returncode == 0 and
                 self.run(["ibus", "engine"]).stdout.decode().strip() == self.ibus,
                 f"the IBus engine {self.ibus}")
        self.env["QT_IM_MODULE"] = "ibus"

    def _start_fcitx5(self):
        with open(self.path("fcitx5.log"), "a", encoding="utf-8") as log:
            self.start(["fcitx5", "--replace", f"--disable={','.join(FCITX5_ADDONS_OFF)}"],
                       stdout=log, stderr=log)
        wait_for(lambda: self._has_owner("org.fcitx.Fcitx5"), "Fcitx 5 on the session bus")
        self.env["QT_IM_MODULE"] = "fcitx"

    def _check(self, args, input=None):
        result = self.run(args, input=input, text=True)
        if result.returncode != 0:
            raise AssertionError(f"{' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def _gdbus(self, *args, address=None):
        bus = ["--address", address] if address else ["--session"]
        return self._check(["gdbus", "call", *bus, *args])

    def _has_owner(self, name, address=None):
        return "true" in self._gdbus(
            "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
            "--method", "org.freedesktop.DBus.NameHasOwner", name, address=address)

    def close(self):
        """Ends the desktop: every process of it is asked to end, and what is left after a few
        seconds is killed; then the X server files that it leaves in /tmp are removed."""
        if self._owner == os.getpid():
            self._end_processes()
            self._remove_x_files()
            for display in self._displays:
                display.release()
            if not self._was_subreaper:
                ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0)
        for process in self._processes:
            self.stop(process)
        self._processes.clear()
        self._group = None
        self._owner = None
        self._known = {}
        self._displays = []
        self._x_displays = set()
        if self._root:
            shutil.rmtree(self._root, ignore_errors=True)
            self._root = None

    def _members(self, table):
        """The processes of the desktop that run now (pid -> start time): those below this
        process that are in the desktop's process group or carry its mark, whatever runs below
        those, and those seen before."""
        children = {}
        for pid, (parent, *_) in table.items():
            children.setdefault(parent, []).append(pid)
        mark = f"{DESKTOP_MARK}={self._root}".encode()
        below = [(pid, False) for pid in children.get(self._owner, ())]
        while below:
            pid, inside = below.pop()
            _, group, _, start = table[pid]
            inside = inside or group == self._group or _environment_has(pid, mark)
            if inside:
                self._known[pid] = start
            below += [(child, inside) for child in children.get(pid, ())]
        running = {pid: start for pid, start in self._known.items() if _running(table, pid, start)}
        # The displays whose lock names one of them: an X server of the desktop, whose files it
        # may leave behind (mutter's XWayland leaves its socket, with or without its lock).
        for path in glob.glob(X_LOCK.format("*")):
            number = re.fullmatch(r"/tmp/\.X(\d+)-lock", path)
            if number and _read_lock(path) in running:
                self._x_displays.add(int(number[1]))
        return running

    def _end_processes(self):
        """Asks every process of the desktop to end, and kills those left after a few seconds;
        the ones that start meanwhile are told too."""
        started_here = {process.pid: process for process in self._processes}
        own_group = os.getpgrp()
        for signal_number, patience in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 10.0)):
            told = set()
            deadline = time.monotonic() + patience
            while True:
                table = _process_table()
                running = self._members(table)
                for pid, start in running.items():
                    if (pid, start) not in told:
                        told.add((pid, start))
                        try:
                            os.kill(pid, signal_number)
                        except ProcessLookupError:
                            pass
                # The orphans of the desktop that have ended are this process's to collect; the
                # caller's own children (in its process group) are left to the caller.
                for pid, (parent, group, state, start) in table.items():
                    if parent != self._owner or state != b"Z":
                        continue
                    if pid in started_here:
                        started_here[pid].poll()
                    elif self._known.get(pid) == start and group != own_group:
                        try:
                            os.waitpid(pid, os.WNOHANG)
                        except ChildProcessError:
                            pass
                if not running or time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            if not running:
                return

    def _remove_x_files(self):
        """Removes the lock files, and their displays' sockets that nothing listens on any more,
        whose lock names a process of the desktop that has ended: an X server of the desktop
        that did not clean up (mutter leaves its XWayland's)."""
        table = _process_table()
        for path in glob.glob(X_LOCK.format("*")):
            number = re.fullmatch(r"/tmp/\.X(\d+)-lock", path)
            pid = _read_lock(path)
            if number and pid in self._known and not _running(table, pid, self._known[pid]):
                self._x_displays.add(int(number[1]))
                try:
                    os.unlink(path)
                except FileNotFoundError:
                    pass
        # The displays of the desktop's servers: a lock that names no running process goes, and
        # the socket once nothing listens on it; a display that another server has taken since
        # stays as it is.
        for number in self._x_displays:
            lock = X_LOCK.format(number)
            if os.path.lexists(lock):
                owner = _read_lock(lock)
                if owner is None or _process_exists(owner):
                    continue
                try:
                    os.unlink(lock)
                except FileNotFoundError:
                    pass
            _remove_dead_socket(number)


# --- Namespaces ------------------------------------------------------------------------------

ISOLATED = "CALCOLAMPO_DESKTOP_ISOLATED"
# Set to "off", the tests run without namespaces, as in a chroot or a container.
ISOLATION = "CALCOLAMPO_DESKTOP_ISOLATION"
TMP = "/tmp"


def isolate(keep):
    """Reruns the calling script as the first process of new process, mount and network
    namespaces, where the system allows them: when it ends, for whatever reason, the kernel ends
    everything it started, and its X server, buses and files in /tmp are out of reach of the rest
    of the machine. There it gets a /tmp of its own, where the X servers outside, whose processes
    it cannot see, leave no lock files that would look stale to its X server (which would take
    over their displays). The paths in keep (the checkout, the build, the working folder) and
    TMPDIR stay visible at their places when they lie in /tmp. With CALCOLAMPO_DESKTOP_ISOLATION=off
    the script runs where it is, as where namespaces cannot be had."""
    if os.environ.get(ISOLATION) == "off":
        return
    if os.environ.get(ISOLATED) == "1":
        if os.getpid() == 1:
            _private_tmp([*keep, os.environ.get("TMPDIR", TMP)])
        return
    if shutil.which("unshare") is None:
        return
    probe = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc", "--net", "true"]
    if subprocess.run(probe, capture_output=True, check=False).returncode != 0:
        return
    os.environ[ISOLATED] = "1"
    os.execvp("unshare", [*probe[:-1], sys.executable, os.path.abspath(sys.argv[0]),
                          *sys.argv[1:]])


def _under_tmp(path):
    """The entry of /tmp that holds path, or None."""
    relative = os.path.relpath(os.path.realpath(path), TMP)
    if relative == "." or relative.startswith(".."):
        return None
    return os.path.join(TMP, relative.split(os.sep)[0])


def _private_tmp(keep):
    MS_BIND = 4096
    MS_REC = 16384
    libc = ctypes.CDLL(None, use_errno=True)
    # Held open while the new /tmp covers them, then mounted again at their places.
    held = []
    for entry in sorted({e for e in map(_under_tmp, keep) if e}):
        held.append((entry, os.open(entry, os.O_PATH | os.O_CLOEXEC), os.path.isdir(entry)))
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", TMP], check=True)
    for entry, fd, is_folder in held:
        if is_folder:
            os.mkdir(entry)
        else:
            open(entry, "x", encoding="utf-8").close()
        source = f"/proc/self/fd/{fd}".encode()
        if libc.mount(source, entry.encode(), None, MS_BIND | MS_REC, None) != 0:
            error = ctypes.get_errno()
            raise OSError(error, f"cannot keep {entry} in the private /tmp: {os.strerror(error)}")
        os.close(fd)


# --- The command -------------------------------------------------------------------------------

def _arguments(argv):
    parser = argparse.ArgumentParser(description="Runs a command in a private desktop.")
    parser.add_argument("--screen", default="1280x1024")
    parser.add_argument("--xvfb-arg", action="append", default=[], dest="xvfb_args")
    parser.add_argument("--keyboard-layout")
    parser.add_argument("--xft-dpi", type=int)
    parser.add_argument("--window-manager", choices=WINDOW_MANAGERS)
    parser.add_argument("--session-bus", action="store_true")
    parser.add_argument("--accessibility", action="store_true")
    parser.add_argument("--ibus", metavar="ENGINE")
    parser.add_argument("--fcitx5", action="store_true")
    parser.add_argument("--isolated", action="store_true",
                        help="run in namespaces of its own, with a /tmp of its own")
    parser.add_argument("--require", action="append", default=[], metavar="TOOL",
                        help="a program the command needs (repeatable)")
    parser.add_argument("--require-module", action="append", default=[], metavar="MODULE",
                        help="a Python module the command needs (repeatable)")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args(argv)
    if arguments.command[:1] == ["--"]:
        arguments.command = arguments.command[1:]
    if not arguments.command:
        parser.error("give the command after --")
    return arguments


def _checkout():
    return os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main(argv):
    arguments = _arguments(argv)
    if arguments.isolated:
        # The checkout, the working folder (a build's, under ctest) and the command's files.
        isolate(keep=[_checkout(), os.getcwd(),
                      *(arg for arg in arguments.command if os.path.exists(arg))])
        if os.getpid() == 1:
            # The namespace's first process only waits for the one that opens the desktop: a
            # desktop opened by the namespace's init itself does not get IBus's engine.
            child = subprocess.Popen([sys.executable, os.path.abspath(__file__), *argv])
            signal.signal(signal.SIGTERM, lambda *_: child.terminate())
            return child.wait()
    # The desktop ends when the script that asked for it does, however that ended: the kernel
    # tells this process, which then closes the desktop.
    parent = os.getppid()
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    if os.getppid() != parent:
        return 1

    def stop(*_):
        raise SystemExit(1)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    desktop = PrivateDesktop(arguments.screen, arguments.xvfb_args, arguments.keyboard_layout,
                             arguments.xft_dpi, arguments.window_manager, arguments.session_bus,
                             arguments.accessibility, arguments.ibus, arguments.fcitx5)
    missing = desktop.missing_tools(arguments.require)
    missing += [f"the Python module {module}" for module in arguments.require_module
                if importlib.util.find_spec(module) is None]
    if missing:
        print(f"private desktop: missing {', '.join(missing)}", file=sys.stderr)
        return 1 if os.environ.get("CALCOLAMPO_REQUIRE_E2E") == "1" else SKIP
    try:
        with desktop:
            command = subprocess.Popen(arguments.command, env=desktop.env)
            try:
                return command.wait()
            finally:
                if command.poll() is None:
                    command.terminate()
                    command.wait()
    except CannotStart as error:
        print(f"SKIPPED: {desktop.window_manager or 'Xvfb'} cannot start here: {error}", file=sys.stderr)
        return SKIP
    except AssertionError as error:
        print(f"private desktop: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
