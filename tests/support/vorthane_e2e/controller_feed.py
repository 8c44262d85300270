"""The simulated game controller of a launcher started with
VORTHANE_VIRTUAL_CONTROLLER: a named pipe on Linux, a file that grows under
Wine. Each tap is a press and a release, then a pause for the window to act."""

import errno
import os
import time
from pathlib import Path

from .settings import DEFAULT_TIMEOUT


class ControllerFeed:

    def __init__(self, path: Path, pipe: bool):
        self.path = path
        self.pipe = pipe
        self.descriptor = None
        if pipe:
            os.mkfifo(path)
        else:
            path.write_bytes(b"")

    def _open(self):
        if not self.pipe:
            return os.open(self.path, os.O_WRONLY | os.O_APPEND)
        # A pipe opens for writing once the launcher reads it.
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while True:
            try:
                return os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
            except OSError as error:
                if error.errno != errno.ENXIO or time.monotonic() > deadline:
                    raise
                time.sleep(0.05)

    def send(self, *lines, pause=0.3):
        if self.descriptor is None:
            self.descriptor = self._open()
        os.write(self.descriptor, "".join(line + "\n" for line in lines).encode())
        time.sleep(pause)

    def tap(self, *buttons, pause=0.3):
        for button in buttons:
            self.send(f"press {button}", f"release {button}", pause=pause)

    def close(self):
        if self.descriptor is not None:
            os.close(self.descriptor)
            self.descriptor = None


def write_two_addons(game):
    """Alpha and Beta, each loading an archive of its name, for the route below."""
    for name in ("alpha", "beta"):
        game.write_zip(f"{name}.vor", {"addoninfo.txt": f"title={name.title()}\n".encode(),
                                       "gameinfo.txt": f"load={name}.pk3\n".encode()})


# The engine's parameters once the route below has played the two addons.
ROUTE_PARAMETERS = ["-iwad", "vor.ipk3", "-file", "beta.pk3", "alpha.pk3",
                    "+set", "vor_devcomswitch", "0"]


def play_the_route(pad, launcher, pause):
    """From start to Play by controller alone, each step given `pause` seconds
    (more for Scan and the dialog): Scan, Beta's tile, Hide by B, the load-order
    dialog adding Alpha, Apply and Play by Start."""
    # Play has the focus: right twice is "Scan for addons".
    pad.tap("dpright", "dpright", pause=pause)
    pad.tap("a", pause=5 * pause)
    # Up from Scan is the lowest tile in view, Beta's; A selects it.
    pad.tap("dpup", pause=pause)
    pad.tap("a", pause=pause)
    # B hides the tiles and comes back to Scan; right is the dialog's button.
    pad.tap("b", pause=2 * pause)
    pad.tap("dpright", pause=pause)
    pad.tap("a", pause=3 * pause)
    launcher.window("^Vorthane: select multiple addons$")
    # The available list has the focus: A adds Alpha after Beta, which the
    # tile chose, and Start applies; back in the window, Start plays.
    pad.tap("a", pause=pause)
    pad.tap("start", pause=3 * pause)
    pad.tap("start", pause=pause)
