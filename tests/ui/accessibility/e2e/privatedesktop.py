"""A private desktop for one test process: an X server with a window manager, a session bus and
the accessibility bus, all started here and all ended when it closes. Nothing of the machine's own
session is used or changed."""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

# Debian's executables: the tests read the accessibility bus with Debian's python3-pyatspi.
TOOLS = ["Xvfb", "openbox", "xprop", "xdotool", "dbus-daemon", "gdbus",
         "/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2-registryd"]

STEP_TIMEOUT = 30.0


def missing_tools(extra=()):
    return [tool for tool in [*TOOLS, *extra] if shutil.which(tool) is None]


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
        except AssertionError:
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


def _become_subreaper():
    """Orphans of the processes started here (a bus launcher's bus, say) become our children, so
    that closing the desktop can end them too."""
    PR_SET_CHILD_SUBREAPER = 36
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def _children():
    me = os.getpid()
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == me:
            pids.append(int(entry))
    return pids


class PrivateDesktop:
    def __init__(self):
        self._processes = []
        self._root = tempfile.mkdtemp(prefix="calcolampo-desktop-")
        self.env = {}

    def path(self, name):
        return os.path.join(self._root, name)

    def __enter__(self):
        _become_subreaper()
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
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                              "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
                              "XDG_SESSION_TYPE", "SESSION_MANAGER")}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   # The accessibility switch stays in this session, not in the user's dconf.
                   GSETTINGS_BACKEND="memory")
        self.env = env

        # Xvfb picks a free display and writes its number when it accepts clients.
        # A key that a loaded machine keeps down for long must not repeat.
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", "-ardelay", "60000"], pass_fds=(write_end,),
                   stderr=subprocess.DEVNULL)
        os.close(write_end)
        env["DISPLAY"] = ":" + _read_line(read_end, "the X server's display number")
        os.close(read_end)

        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(bus.stdout.fileno(), "the session bus")

        # Without a window manager nothing gives the focus back after a message box. On a loaded
        # machine openbox may give up on a server that has only just started; then it is started
        # again, up to three times, as tests/support/x11-session.sh does for the shell tests.
        def window_manager_up():
            return b"window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout
        for _ in range(3):
            with open(self.path("openbox.log"), "a", encoding="utf-8") as log:
                window_manager = self.start(["openbox", "--sm-disable"], stdout=log, stderr=log)
            wait_for(lambda: window_manager_up() or window_manager.poll() is not None,
                     "the window manager")
            if window_manager_up():
                break
        else:
            with open(self.path("openbox.log"), encoding="utf-8") as log:
                raise AssertionError(f"openbox ended: {log.read()}")

        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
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
        self.start(["/usr/libexec/at-spi2-registryd"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        wait_for(lambda: self._has_owner("org.a11y.atspi.Registry", self.accessibility_bus),
                 "the accessibility registry")

    def _gdbus(self, *args, address=None):
        bus = ["--address", address] if address else ["--session"]
        result = self.run(["gdbus", "call", *bus, *args], text=True)
        if result.returncode != 0:
            raise AssertionError(f"gdbus {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def _has_owner(self, name, address=None):
        return "true" in self._gdbus(
            "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
            "--method", "org.freedesktop.DBus.NameHasOwner", name, address=address)

    def run(self, args, timeout=STEP_TIMEOUT, **kwargs):
        """Runs a short command in the desktop and returns its completed process."""
        kwargs.setdefault("stdout", subprocess.PIPE)
        kwargs.setdefault("stderr", subprocess.PIPE)
        return subprocess.run(args, env=self.env, timeout=timeout, check=False, **kwargs)

    def start(self, args, env=None, **kwargs):
        """Starts a process of the desktop, in a process group of its own."""
        process = subprocess.Popen(args, env=env or self.env, start_new_session=True, **kwargs)
        self._processes.append(process)
        return process

    def stop(self, process, timeout=5.0):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(timeout)
        for stream in (process.stdout, process.stderr):
            if stream:
                stream.close()

    def close(self):
        for process in reversed(self._processes):
            try:
                self.stop(process)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        self._processes.clear()
        # What those processes started and left behind.
        for pid in _children():
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        shutil.rmtree(self._root, ignore_errors=True)
