"""Launchers run by the tests: on X, driven with xdotool; on Wayland, driven
through the test driver; and launchers that a desktop started."""

import json
import os
import re
import select
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from .displays import X_CLIENT_PRELUDE
from .settings import BUILD_DIR, DEFAULT_TIMEOUT, unprivileged_process

# How GNOME Shell and file managers start a desktop entry: GLib reads it from
# its file (so that %k names the entry) and starts its command. Run by
# Debian's Python, which has GLib's bindings (python3-gi).
START_DESKTOP_ENTRY = """import sys
from gi.repository import Gio
Gio.DesktopAppInfo.new_from_filename(sys.argv[1]).launch([], None)
"""


def start_desktop_entry(entry, environment, command_prefix=()):
    subprocess.run([*command_prefix, "/usr/bin/python3", "-c", START_DESKTOP_ENTRY, str(entry)],
                   cwd="/", env=environment, check=True, timeout=DEFAULT_TIMEOUT)


# What a window manager sends when the player closes a window by its frame:
# WM_DELETE_WINDOW, a client message of WM_PROTOCOLS.
ASK_X_WINDOW_TO_CLOSE = X_CLIENT_PRELUDE + """
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("padding", ctypes.c_long * 12)]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
window = int(sys.argv[1])
CLIENT_MESSAGE = 33
event = ClientMessage(type=CLIENT_MESSAGE, window=window, format=32,
                      message_type=x.XInternAtom(display, b"WM_PROTOCOLS", 0))
event.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.data[1] = 0  # CurrentTime
if not x.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("the message was not sent")
x.XSync(display, 0)
"""


def x_minimum_height(display, window):
    """The minimum height a window asks of X (its WM_NORMAL_HINTS), or 0."""
    hints = subprocess.run(["xprop", "-id", window, "WM_NORMAL_HINTS"],
                           env=dict(os.environ, DISPLAY=display), capture_output=True, text=True,
                           timeout=DEFAULT_TIMEOUT).stdout
    found = re.search(r"minimum size: \d+ by (\d+)", hints)
    return int(found.group(1)) if found else 0


def wait_until_fitted(minimum_height, window, timeout=DEFAULT_TIMEOUT):
    """Waits for the launcher window's sizing pass, which runs once the event
    loop starts and gives the window its minimum height (before, only a width)."""
    deadline = time.monotonic() + timeout
    while minimum_height(window) <= 0:
        if time.monotonic() > deadline:
            raise AssertionError("the window was not fitted to its texts")
        time.sleep(0.05)


def wait_for_x_window(display, name_pattern):
    """The id of a visible window whose name matches, on the display, once it
    exists: for a launcher started by someone else than the test (a desktop)."""
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name_pattern],
                               env=dict(os.environ, DISPLAY=display), capture_output=True,
                               text=True).stdout.split()
        if found:
            wait_until_fitted(lambda window: x_minimum_height(display, window), found[0])
            return found[0]
        time.sleep(0.1)
    raise AssertionError(f"no window named {name_pattern}")


def end_window_owners(display, name_pattern="^Vorthane"):
    """Ends the programs whose windows' names match, on the display: the
    launchers that no test process owns."""
    environment = dict(os.environ, DISPLAY=display)
    for window in subprocess.run(["xdotool", "search", "--name", name_pattern], env=environment,
                                 capture_output=True, text=True).stdout.split():
        pid = subprocess.run(["xdotool", "getwindowpid", window], env=environment,
                             capture_output=True, text=True).stdout.strip()
        if pid:
            subprocess.run(["kill", pid], check=False, stderr=subprocess.DEVNULL)


class Launcher:
    """One run of the launcher, started from another folder than its own,
    driven with xdotool on an X server."""

    def __init__(self, display_server, game, arguments=(), environment_changes=None,
                 unprivileged=False):
        # As a user whom file permissions bind, when asked, also under root.
        self.user = unprivileged_process() if unprivileged else {}
        environment = dict(os.environ, LANG="C", LC_ALL="C")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            environment.pop(name, None)
        environment.update(display_server.client_environment())
        # No session bus: the toolkit's accessibility bridge would otherwise
        # start one through the X server and, now and then, wait on it forever.
        # A test that reads accessible objects gives a bus of its own.
        environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        environment.update(environment_changes or {})
        self.display = environment.get("DISPLAY")
        # Kept beside the game folder, so that a failure can show what the launcher said.
        self.errors = tempfile.TemporaryFile()
        self.process, self.pid = self.start_process([str(game.launcher), *arguments], environment)

    def start_process(self, command, environment, pass_fds=()):
        """Starts the launcher; returns its process and the launcher's own process id."""
        process = subprocess.Popen(command, cwd="/", env=environment, stdout=subprocess.DEVNULL,
                                   stderr=self.errors, pass_fds=pass_fds, **self.user)
        return process, process.pid

    def error_output(self, limit=4000):
        """The end of what the launcher said; all of it with `limit` None."""
        self.errors.seek(0)
        said = self.errors.read().decode(errors="replace")
        return said if limit is None else said[-limit:]

    def xdotool(self, *arguments, timeout=DEFAULT_TIMEOUT):
        result = subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.display),
                                capture_output=True, text=True, timeout=timeout, check=True)
        return result.stdout.split()

    def window(self, name_pattern, timeout=None, shown=True):
        """The id of this launcher's window whose name matches, once it exists:
        a visible one, or with `shown` false, also one that is not shown."""
        deadline = time.monotonic() + (timeout or self.window_timeout)
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"the launcher ended with {self.process.returncode}:\n"
                                     f"{self.error_output()}")
            window = self.find_window(name_pattern, shown)
            if window is not None:
                return window
            time.sleep(0.1)
        raise AssertionError(f"no window named {name_pattern}; the launcher shows "
                             f"{self.shown_windows()}; it said:\n{self.error_output()}")

    window_timeout = DEFAULT_TIMEOUT

    def x_windows(self, shown=True):
        """The ids of this launcher's visible windows, or with `shown` false, of
        all its windows."""
        visible = ["--onlyvisible"] if shown else []
        try:
            return self.xdotool("search", *visible, *self.window_search())
        except subprocess.CalledProcessError:
            return []

    def window_search(self):
        """What xdotool's search is given to find this launcher's windows."""
        return ["--pid", str(self.pid), ""]

    def find_window(self, name_pattern, shown=True):
        """The id of a window whose name matches now, or None; see window()."""
        for window in self.x_windows(shown):
            if re.search(name_pattern, self.window_name(window)):
                return window
        return None

    def shown_windows(self):
        """This launcher's visible windows, as id and name."""
        return [f"{window} {self.window_name(window)!r}" for window in self.x_windows()]

    def press(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window)
        time.sleep(0.2)
        self.xdotool("key", "--delay", "60", *keys)

    def close_window(self, window):
        """Asks the window to close, as a window manager does for its frame's close button."""
        subprocess.run(["python3", "-c", ASK_X_WINDOW_TO_CLOSE, window],
                       env=dict(os.environ, DISPLAY=self.display), check=True,
                       timeout=DEFAULT_TIMEOUT)

    def window_name(self, window):
        result = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                                env=dict(os.environ, DISPLAY=self.display))
        return result.stdout.rstrip("\n")

    def geometry(self, window):
        """The window's left, top, width and height on the screen."""
        values = dict(line.split("=") for line in
                      self.xdotool("getwindowgeometry", "--shell", window))
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, window, x, y, repeat=1):
        """Clicks at (x, y) within the window, with the left button."""
        left, top, _, _ = self.geometry(window)
        self.xdotool("mousemove", "--sync", str(left + x), str(top + y))
        self.xdotool("click", "--repeat", str(repeat), "--delay", "80", "1")

    def pixels(self, window, top, height):
        """Rows `top` to `top + height - 1` of the window as lists of (r, g, b)."""
        _, _, width, _ = self.geometry(window)
        # Without -depth, ImageMagick may write 16 bits per channel.
        shot = subprocess.run(["import", "-window", window, "-crop", f"{width}x{height}+0+{top}",
                               "-depth", "8", "ppm:-"], env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True, check=True, timeout=DEFAULT_TIMEOUT).stdout
        header = shot.split(maxsplit=4)  # P6, width, height, maximum value, pixels
        shot_width, shot_height, data = int(header[1]), int(header[2]), header[4]
        return [[tuple(data[(y * shot_width + x) * 3:(y * shot_width + x) * 3 + 3])
                 for x in range(shot_width)] for y in range(shot_height)]

    def drop_files(self, window, *paths):
        """Drags files from another program onto the middle of the window, as
        from a file manager: pressed on the source, moved there in steps, released."""
        source = subprocess.Popen([str(BUILD_DIR / "tests" / "e2e" / "drag_source"),
                                   *map(str, paths)], env={**os.environ, "DISPLAY": self.display})
        try:
            source_window = self.xdotool("search", "--sync", "--name", "^drag source$")[0]
            start_x, start_y, _, _ = self.geometry(source_window)
            start_x, start_y = start_x + 60, start_y + 60
            left, top, width, height = self.geometry(window)
            target_x, target_y = left + width // 2, top + height // 2
            self.xdotool("mousemove", "--sync", str(start_x), str(start_y))
            self.xdotool("mousedown", "1")
            for step in range(1, 11):
                self.xdotool("mousemove", "--sync",
                             str(start_x + (target_x - start_x) * step // 10),
                             str(start_y + (target_y - start_y) * step // 10))
                time.sleep(0.05)
            self.xdotool("mouseup", "1")
        except BaseException:
            source.kill()
            raise
        return source

    def main_window(self):
        window = self.window("^Vorthane$")
        wait_until_fitted(self.minimum_height, window)
        return window

    def minimum_height(self, window):
        return x_minimum_height(self.display, window)

    def press_play(self, *keys_before):
        """Presses "Play" with the keyboard, after `keys_before` (focus starts on "Play")."""
        self.press(self.main_window(), *keys_before, "space")

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the launcher still runs after {timeout} s; it shows "
                                 f"{self.shown_windows()}; it said:\n{self.error_output()}") from None

    def is_running(self):
        return self.process.poll() is None

    def stop(self):
        if self.is_running():
            self.process.kill()
            self.process.wait()
        self.errors.close()


class DrivenLauncher(Launcher):
    """One run of the launcher built with the test driver, on Wayland: the
    same keys and clicks as on X go through the driver's pipe."""

    def start_process(self, command, environment, pass_fds=()):
        commands_read, self._commands = os.pipe()
        self._replies, replies_write = os.pipe()
        environment = dict(environment, VORTHANE_TEST_DRIVER_FDS=f"{commands_read},{replies_write}")
        # A headless Weston has no keyboard, and Qt 6.4's Wayland input method
        # then dereferences the missing seat as soon as a line edit gets a key
        # (QWaylandInputDevice::textInput): the driver's keys go without one.
        environment["QT_IM_MODULE"] = "none"
        try:
            return super().start_process(command, environment,
                                         pass_fds=(*pass_fds, commands_read, replies_write))
        finally:
            os.close(commands_read)
            os.close(replies_write)
            self._received = b""

    @property
    def display(self):
        raise unittest.SkipTest("needs an X display")

    @display.setter
    def display(self, _):
        pass

    def xdotool(self, *arguments, timeout=DEFAULT_TIMEOUT):
        raise unittest.SkipTest("xdotool drives X windows only")

    def ask(self, command, timeout=DEFAULT_TIMEOUT, **fields):
        """Sends one command to the driver and returns its answer."""
        try:
            os.write(self._commands, json.dumps({"command": command, **fields}).encode() + b"\n")
        except BrokenPipeError:
            raise AssertionError(f"the launcher ended:\n{self.error_output()}") from None
        deadline = time.monotonic() + timeout
        while b"\n" not in self._received:
            ready, _, _ = select.select([self._replies], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(self._replies, 65536) if ready else None
            if not chunk:
                state = "ended" if chunk == b"" else "did not answer"
                raise AssertionError(f"the launcher {state}:\n{self.error_output()}")
            self._received += chunk
        line, self._received = self._received.split(b"\n", 1)
        answer = json.loads(line)
        if "error" in answer:
            raise AssertionError(f"test driver: {answer['error']}")
        return answer

    def windows(self):
        answer = self.ask("windows")
        if answer["platform"] != "wayland":
            raise AssertionError(f"the launcher runs on {answer['platform']}, not on Wayland")
        return answer["windows"]

    def find_window(self, name_pattern, shown=True):
        if not shown:
            raise unittest.SkipTest("the test driver lists shown windows only")
        for window in self.windows():
            if re.search(name_pattern, window["title"]):
                return window["id"]
        return None

    def shown_windows(self):
        return [f"{window['id']} {window['title']!r} (focus: {window['focus']})"
                for window in self.windows()]

    def described(self, window):
        for candidate in self.windows():
            if candidate["id"] == window:
                return candidate
        raise AssertionError("the window is gone")

    def window_name(self, window):
        return self.described(window)["title"]

    def minimum_height(self, window):
        return self.described(window)["minimumHeight"]

    def press(self, window, *keys):
        self.ask("keys", window=window, keys=list(keys))

    def close_window(self, window):
        """Asks the window to close, as the compositor does."""
        self.ask("close", window=window)

    def geometry(self, window):
        """The window's size; Wayland tells a client nothing of its place."""
        described = self.described(window)
        return described["x"], described["y"], described["width"], described["height"]

    def click(self, window, x, y, repeat=1):
        self.ask("click", window=window, x=x, y=y, repeat=repeat)

    def pixels(self, window, top, height):
        with tempfile.TemporaryDirectory(prefix="vorthane-grab-") as folder:
            picture = Path(folder) / "window.ppm"
            self.ask("grab", window=window, file=str(picture))
            header = picture.read_bytes().split(maxsplit=4)
        width, data = int(header[1]), header[4]
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(top, top + height)]

    def stop(self):
        super().stop()
        for descriptor in (self._commands, self._replies):
            if descriptor is not None:
                os.close(descriptor)
        self._commands = self._replies = None
