"""Drives the installed launcher in a temporary game folder on a real X server.

The engine of each game folder is a small script that records the arguments
it receives, so that a test can compare the exact argument vector.
"""

import os
import re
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

DEFAULT_TIMEOUT = 20


class XServer:
    """An Xvfb display of its own, without a window manager. It must not reset
    when its last client leaves, or the next launcher could not connect."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.display = ":" + numbers.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class GameFolder:
    """A temporary game folder with the launcher installed into it."""

    def __init__(self, demo=False):
        self._temporary = tempfile.TemporaryDirectory(prefix="vorthane-e2e-")
        self.path = Path(self._temporary.name)
        subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(self.path)],
                       check=True, stdout=subprocess.DEVNULL)
        self.launcher = self.path / "vorthane-launcher"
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
        return [a.decode() for a in arguments], folder


class Launcher:
    """One run of the launcher, started from another folder than its own."""

    def __init__(self, x_server, game, arguments=()):
        environment = dict(os.environ, DISPLAY=x_server.display, LANG="C", LC_ALL="C")
        environment.pop("QT_QPA_PLATFORM", None)
        self.display = x_server.display
        # Kept beside the game folder, so that a failure can show what the launcher said.
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([str(game.launcher), *arguments], cwd="/",
                                        env=environment, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)

    def error_output(self, limit=4000):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")[-limit:]

    def xdotool(self, *arguments, timeout=DEFAULT_TIMEOUT):
        result = subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.display),
                                capture_output=True, text=True, timeout=timeout, check=True)
        return result.stdout.split()

    def window(self, name_pattern, timeout=DEFAULT_TIMEOUT):
        """The id of this launcher's visible window whose name matches, once it exists."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"the launcher ended with {self.process.returncode}:\n"
                                     f"{self.error_output()}")
            try:
                found = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                                     "--name", name_pattern)
            except subprocess.CalledProcessError:
                found = []
            # xdotool also matches names a window had or has elsewhere; check the real one.
            for window in found:
                if re.search(name_pattern, self.window_name(window)):
                    return window
            time.sleep(0.1)
        raise AssertionError(f"no window named {name_pattern}")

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


class LauncherTestCase(unittest.TestCase):
    """Each test gets a fresh game folder; the X server is shared by the module."""

    x_server = None
    demo_folder = False  # whether the folder starts as the demo game folder

    @classmethod
    def setUpClass(cls):
        cls.x_server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.x_server.stop()

    def setUp(self):
        self.game = GameFolder(demo=self.demo_folder)
        self.addCleanup(self.game.cleanup)

    def start(self, *arguments, game=None):
        launcher = Launcher(self.x_server, game or self.game, arguments)
        self.addCleanup(launcher.stop)
        return launcher
