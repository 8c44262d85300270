"""Temporary game folders: the base that every kind of launcher shares, and
the folder with the launcher installed from the build."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

from .settings import BUILD_DIR, DEFAULT_TIMEOUT, DISPLAY_SERVER, REPOSITORY

RECORDING_ENGINE = """#!/bin/sh
# Records its arguments, NUL-separated, and the folder it was started in.
pwd > "{record}.tmp.pwd"
printf '%s\\0' "$0" "$@" > "{record}.tmp"
mv "{record}.tmp.pwd" "{record}.pwd"
mv "{record}.tmp" "{record}"
"""


# The launcher's two name fields, which a distributor overwrites.
ENGINE_FIELD = b"vor.exe:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS"
DATA_FIELD = b"vor.ipk3:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS"


class GameFolder:
    """A temporary game folder (`folder_name` inside a temporary folder, or
    the temporary folder itself), which a subclass fills with a launcher
    named `launcher_name`."""

    launcher_name = "vorthane-launcher"

    def __init__(self, prefix="vorthane-e2e-", folder_name=None):
        self._temporary = tempfile.TemporaryDirectory(prefix=prefix)
        self.path = Path(self._temporary.name)
        if folder_name is not None:
            self.path = self.path / folder_name
            self.path.mkdir()
        self.launcher = self.path / self.launcher_name

    def cleanup(self):
        self._temporary.cleanup()

    def open_to_everyone(self):
        """Lets every user reach the folder and write in it (the engine
        records there), as a game folder of a launcher run by another user."""
        os.chmod(self._temporary.name, 0o755)
        os.chmod(self.path, 0o777)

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

    def patch_name(self, field: bytes, name: bytes):
        """Overwrites a name field of the launcher as a distributor does: the
        new name and a ":" over the field's start, the width kept."""
        executable = self.launcher.read_bytes()
        assert executable.count(field + b"\0") == 1
        replacement = name + b":" + field[len(name) + 1:]
        assert len(replacement) == len(field)
        self.launcher.write_bytes(executable.replace(field, replacement))

    def wait_for_file(self, name, timeout=DEFAULT_TIMEOUT, failure="the engine was not started"):
        """The file's path, once it exists."""
        path = self.path / name
        deadline = time.monotonic() + timeout
        while not path.exists():
            if time.monotonic() > deadline:
                raise AssertionError(failure)
            time.sleep(0.05)
        return path

    def add_recording_engine(self, name="vor.exe", executable=True):
        """A shell-script engine that records its arguments and its folder."""
        script = self.path / name
        script.write_text(RECORDING_ENGINE.format(record=self.path / "engine-record"))
        script.chmod(0o755 if executable else 0o644)
        return script

    def engine_record(self, timeout=DEFAULT_TIMEOUT):
        """The recording engine's argument vector (program first) and its working folder."""
        record = self.wait_for_file("engine-record", timeout)
        arguments = record.read_bytes().split(b"\0")[:-1]
        folder = Path(str(record) + ".pwd").read_text().strip()
        # Bytes that are no UTF-8 come back as Python passes them to a program.
        return [os.fsdecode(a) for a in arguments], folder


class InstalledGameFolder(GameFolder):
    """A game folder with the launcher installed into it from the build; on
    Wayland the launcher is the one with the test driver."""

    def __init__(self, demo=False):
        super().__init__()
        subprocess.run(["cmake", "--install", str(BUILD_DIR), "--prefix", str(self.path)],
                       check=True, stdout=subprocess.DEVNULL)
        if DISPLAY_SERVER == "wayland":
            shutil.copy2(BUILD_DIR / "tests" / "e2e" / "vorthane-launcher-driven", self.launcher)
        if demo:
            subprocess.run([sys.executable, str(REPOSITORY / "tools" / "make_demo_folder.py"),
                            str(self.path), str(BUILD_DIR / "tools" / "artwork" / "generate_artwork")],
                           check=True)
