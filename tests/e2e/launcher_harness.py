"""Drives the installed launcher in a temporary game folder on a real X server,
or on a headless Weston when LAUNCHER_DISPLAY_SERVER is "wayland".

The engine of each game folder is a small script that records the arguments
it receives, so that a test can compare the exact argument vector.

On X the tests press keys and click with xdotool. Wayland lets no client
send input to another, so there the game folder holds the launcher built with
a test driver (tests/e2e/test_driver.cpp), which takes the same keys and clicks
through a pipe and hands them to Qt as the platform would; tests that need an
X-only tool are skipped there.
"""

import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("LAUNCHER_BUILD_DIR", REPOSITORY / "build"))

RECORDING_ENGINE = """#!/bin/sh
# Records its arguments, NUL-separated, and the folder it was started in.
pwd > "{record}.tmp.pwd"
printf '%s\\0' "$0" "$@" > "{record}.tmp"
mv "{record}.tmp.pwd" "{record}.pwd"
mv "{record}.tmp" "{record}"
"""

# Generous: CI runs two test programs at once on two cores, beside disk-heavy tests.
DEFAULT_TIMEOUT = 60
DISPLAY_SERVER = os.environ.get("LAUNCHER_DISPLAY_SERVER", "x")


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


class XServer:
    """An Xvfb display of its own, without a window manager. It must not reset
    when its last client leaves, or the next launcher could not connect."""

    def __init__(self, screen="1280x1024x24"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.display = ":" + numbers.readline().strip()

    def client_environment(self):
        return {"DISPLAY": self.display}

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


WESTON_CONFIGURATION = """[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff202020

[input-method]
path=
"""


class WaylandCompositor:
    """A headless Weston of its own, with the desktop shell, no panel and no
    on-screen keyboard, in a runtime folder of its own."""

    SOCKET = "wayland-vorthane-e2e"

    def __init__(self, width=1280, height=1024):
        self._runtime = tempfile.TemporaryDirectory(prefix="vorthane-wayland-")
        self.runtime = Path(self._runtime.name)
        (self.runtime / "weston.ini").write_text(WESTON_CONFIGURATION)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.SOCKET}",
             f"--width={width}", f"--height={height}", f"--config={self.runtime / 'weston.ini'}"],
            env=dict(os.environ, XDG_RUNTIME_DIR=str(self.runtime)),
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not (self.runtime / f"{self.SOCKET}.lock").exists() or \
                not (self.runtime / self.SOCKET).exists():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.log.seek(0)
                raise AssertionError("Weston did not start:\n" + self.log.read().decode(errors="replace"))
            time.sleep(0.05)

    def client_environment(self):
        return {"WAYLAND_DISPLAY": self.SOCKET, "XDG_RUNTIME_DIR": str(self.runtime),
                "QT_QPA_PLATFORM": "wayland"}

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.log.close()
        self._runtime.cleanup()


def start_display_server():
    return WaylandCompositor() if DISPLAY_SERVER == "wayland" else XServer()


class GameFolder:
    """A temporary game folder with the launcher installed into it."""

    def __init__(self, demo=False):
        self._temporary = tempfile.TemporaryDirectory(prefix="vorthane-e2e-")
        self.path = Path(self._temporary.name)
        subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(self.path)],
                       check=True, stdout=subprocess.DEVNULL)
        self.launcher = self.path / "vorthane-launcher"
        if DISPLAY_SERVER == "wayland":
            shutil.copy2(BUILD_DIR / "tests" / "e2e" / "vorthane-launcher-driven", self.launcher)
        if demo:
            subprocess.run([sys.executable, str(REPOSITORY / "tools" / "make_demo_folder.py"),
                            str(self.path), str(BUILD_DIR / "tools" / "artwork" / "generate_artwork")],
                           check=True)

    def cleanup(self):
        self._temporary.cleanup()

    def add_recording_engine(self, name="vor.exe", executable=True):
        script = self.path / name
        script.write_text(RECORDING_ENGINE.format(record=self.path / "engine-record"))
        script.chmod(0o755 if executable else 0o644)
        return script

    def write(self, name, content: bytes):
        target = self.path / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(content)

    def write_zip(self, name, members: dict):
        with zipfile.ZipFile(self.path / name, "w", zipfile.ZIP_DEFLATED) as archive:
            for member, content in members.items():
                archive.writestr(member, content)

    def read(self, name) -> bytes:
        return (self.path / name).read_bytes()

    def engine_record(self, timeout=DEFAULT_TIMEOUT):
        """The engine's argument vector (program first) and its working folder."""
        record = self.path / "engine-record"
        deadline = time.monotonic() + timeout
        while not record.exists():
            if time.monotonic() > deadline:
                raise AssertionError("the engine was not started")
            time.sleep(0.05)
        arguments = record.read_bytes().split(b"\0")[:-1]
        folder = Path(str(record) + ".pwd").read_text().strip()
        # Bytes that are no UTF-8 come back as Python passes them to a program.
        return [os.fsdecode(a) for a in arguments], folder


def wait_for_x_window(display, name_pattern):
    """The id of a visible window whose name matches, on the display, once it
    exists: for a launcher started by someone else than the test (a desktop)."""
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name_pattern],
                               env=dict(os.environ, DISPLAY=display), capture_output=True,
                               text=True).stdout.split()
        if found:
            time.sleep(0.3)  # the sizing pass runs once the event loop starts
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

    def __init__(self, display_server, game, arguments=()):
        environment = dict(os.environ, LANG="C", LC_ALL="C")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            environment.pop(name, None)
        environment.update(display_server.client_environment())
        # No session bus: the toolkit's accessibility bridge would otherwise
        # start one through the X server and, now and then, wait on it forever.
        environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        self.display = environment.get("DISPLAY")
        # Kept beside the game folder, so that a failure can show what the launcher said.
        self.errors = tempfile.TemporaryFile()
        self.process, self.pid = self.start_process([str(game.launcher), *arguments], environment)

    def start_process(self, command, environment, pass_fds=()):
        """Starts the launcher; returns its process and the launcher's own process id."""
        process = subprocess.Popen(command, cwd="/", env=environment, stdout=subprocess.DEVNULL,
                                   stderr=self.errors, pass_fds=pass_fds)
        return process, process.pid

    def error_output(self, limit=4000):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")[-limit:]

    def xdotool(self, *arguments, timeout=DEFAULT_TIMEOUT):
        result = subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.display),
                                capture_output=True, text=True, timeout=timeout, check=True)
        return result.stdout.split()

    def window(self, name_pattern, timeout=None):
        """The id of this launcher's visible window whose name matches, once it exists."""
        deadline = time.monotonic() + (timeout or self.window_timeout)
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"the launcher ended with {self.process.returncode}:\n"
                                     f"{self.error_output()}")
            window = self.find_window(name_pattern)
            if window is not None:
                return window
            time.sleep(0.1)
        raise AssertionError(f"no window named {name_pattern}; the launcher shows "
                             f"{self.shown_windows()}; it said:\n{self.error_output()}")

    window_timeout = DEFAULT_TIMEOUT

    def visible_windows(self):
        """The ids of this launcher's visible windows."""
        try:
            return self.xdotool("search", "--onlyvisible", "--pid", str(self.pid), "")
        except subprocess.CalledProcessError:
            return []

    def find_window(self, name_pattern):
        """The id of a visible window whose name matches now, or None."""
        for window in self.visible_windows():
            if re.search(name_pattern, self.window_name(window)):
                return window
        return None

    def shown_windows(self):
        """This launcher's visible windows, as id and name."""
        return [f"{window} {self.window_name(window)!r}" for window in self.visible_windows()]

    def press(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window)
        time.sleep(0.2)
        self.xdotool("key", "--delay", "60", *keys)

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
        shot = subprocess.run(["import", "-window", window, "-crop", f"{width}x{height}+0+{top}",
                               "ppm:-"], env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True, check=True, timeout=DEFAULT_TIMEOUT).stdout
        header = shot.split(maxsplit=4)  # P6, width, height, maximum value, pixels
        shot_width, shot_height, data = int(header[1]), int(header[2]), header[4]
        return [[tuple(data[(y * shot_width + x) * 3:(y * shot_width + x) * 3 + 3])
                 for x in range(shot_width)] for y in range(shot_height)]

    def main_window(self):
        window = self.window("^Vorthane$")
        time.sleep(0.3)  # the sizing pass runs once the event loop starts
        return window

    def press_play(self, *keys_before):
        """Presses "Play" with the keyboard, after `keys_before` (focus starts on "Play")."""
        self.press(self.main_window(), *keys_before, "space")

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        return self.process.wait(timeout=timeout)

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

    def find_window(self, name_pattern):
        for window in self.windows():
            if re.search(name_pattern, window["title"]):
                return window["id"]
        return None

    def shown_windows(self):
        return [f"{window['id']} {window['title']!r}" for window in self.windows()]

    def described(self, window):
        for candidate in self.windows():
            if candidate["id"] == window:
                return candidate
        raise AssertionError("the window is gone")

    def window_name(self, window):
        return self.described(window)["title"]

    def press(self, window, *keys):
        self.ask("keys", window=window, keys=list(keys))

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


class LauncherTestCase(unittest.TestCase):
    """Each test gets a fresh game folder; the display server is shared by the module."""

    display_server = None
    demo_folder = False  # whether the folder starts as the demo game folder

    @classmethod
    def setUpClass(cls):
        cls.display_server = start_display_server()

    @classmethod
    def tearDownClass(cls):
        cls.display_server.stop()

    def setUp(self):
        self.game = GameFolder(demo=self.demo_folder)
        self.addCleanup(self.game.cleanup)

    def start(self, *arguments, game=None):
        kind = DrivenLauncher if DISPLAY_SERVER == "wayland" else Launcher
        launcher = kind(self.display_server, game or self.game, arguments)
        self.addCleanup(launcher.stop)
        return launcher
