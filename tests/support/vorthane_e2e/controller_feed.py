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
