"""Display servers of the tests' own: Xvfb and a headless Weston."""

import os
import subprocess
import tempfile
import time
from pathlib import Path

from .settings import DEFAULT_TIMEOUT, DISPLAY_SERVER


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


# The start of a small X client run with `python3 -c`: libX11 through
# ctypes, `display` opened from $DISPLAY.
X_CLIENT_PRELUDE = """import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
"""

# Takes the window manager's place on the X server and never maps a window
# that asks to be mapped: what a window manager does with a window started
# minimised or on another desktop. Such a window is never painted.
HOLD_WINDOWS_UNMAPPED = X_CLIENT_PRELUDE + """
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
SUBSTRUCTURE_REDIRECT = 1 << 20
x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_REDIRECT)
x.XSync(display, 0)  # a second window manager would end here
print("ready", flush=True)
event = ctypes.create_string_buffer(192)
while True:
    x.XNextEvent(display, event)
"""


class UnmappingWindowManager:
    """A window manager on an X display that keeps every new window unmapped,
    until stopped."""

    def __init__(self, display):
        self.process = subprocess.Popen(["python3", "-c", HOLD_WINDOWS_UNMAPPED],
                                        env=dict(os.environ, DISPLAY=display),
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            self.process.wait(timeout=DEFAULT_TIMEOUT)
            raise AssertionError("could not take the window manager's place")

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()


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
