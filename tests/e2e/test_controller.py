"""The launcher played by a game controller alone, SDL's virtual controller
fed through a named pipe: Scan, a tile, the load-order dialog, Play; the
engine's arguments say what each button did."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from vorthane_e2e import (ROUTE_PARAMETERS, ControllerFeed, LauncherTestCase, play_the_route,
                          write_two_addons)


class ControllerTest(LauncherTestCase):

    def test_from_start_to_play(self):
        engine = self.game.add_recording_engine()
        write_two_addons(self.game)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        pad = ControllerFeed(Path(folder.name) / "pad", pipe=True)
        self.addCleanup(pad.close)
        launcher = self.start(environment_changes={"VORTHANE_VIRTUAL_CONTROLLER": str(pad.path)})
        launcher.main_window()
        time.sleep(0.5)
        play_the_route(pad, launcher, pause=0.3)
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), *ROUTE_PARAMETERS])

    def test_sdl_is_loaded_once_the_window_stands_not_with_the_program(self):
        # SDL and the libraries it links would delay the first window.
        needed = subprocess.run(["readelf", "--dynamic", str(self.game.launcher)],
                                capture_output=True, text=True, check=True).stdout
        self.assertIn("libQt6Core", needed)
        self.assertNotIn("SDL", needed)
        launcher = self.start()
        launcher.main_window()
        maps = Path(f"/proc/{launcher.pid}/maps")
        deadline = time.monotonic() + 10
        while "libSDL2" not in maps.read_text() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertIn("libSDL2", maps.read_text())

    def test_a_broken_sdl_leaves_the_launcher_working_and_says_why_once(self):
        # Found first through LD_LIBRARY_PATH, as a player's or a distributor's
        # broken copy is; the dynamic linker then stops there.
        needed = subprocess.run(["ldd", str(self.game.launcher)], capture_output=True, text=True,
                                check=True).stdout
        other_library = re.search(r"libz\.so\.1 => (\S+)", needed).group(1)
        cases = [
            ("a damaged file", lambda path: path.write_bytes(b"not a library\n" * 100), "{path}"),
            ("a folder", lambda path: path.mkdir(), "{path}"),
            ("another library", lambda path: shutil.copy(other_library, path),
             "lacks SDL_GameControllerClose"),
        ]
        for name, make, reason in cases:
            with self.subTest(name):
                folder = tempfile.TemporaryDirectory()
                self.addCleanup(folder.cleanup)
                library = Path(folder.name) / "libSDL2-2.0.so.0"
                make(library)
                pad = ControllerFeed(Path(folder.name) / "pad", pipe=True)
                self.addCleanup(pad.close)
                self.game.add_recording_engine()
                launcher = self.start(environment_changes={
                    "LD_LIBRARY_PATH": os.pathsep.join(filter(None, [
                        folder.name, os.environ.get("LD_LIBRARY_PATH")])),
                    "VORTHANE_VIRTUAL_CONTROLLER": str(pad.path)})
                launcher.main_window()
                # SDL is tried once the window has painted.
                deadline = time.monotonic() + 10
                while not unavailable_notes(launcher) and time.monotonic() < deadline:
                    time.sleep(0.05)
                launcher.press_play()
                self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
                self.assertEqual(self.game.engine_record()[0][1:3], ["-iwad", "vor.ipk3"])
                notes = unavailable_notes(launcher)
                self.assertEqual(len(notes), 1, launcher.error_output())
                self.assertIn(reason.format(path=library), notes[0])
                (self.game.path / "engine-record").unlink()


def unavailable_notes(launcher):
    """The launcher's lines on stderr saying that it reads no controller."""
    return [line for line in launcher.error_output().splitlines()
            if "Game controllers are not available" in line]

if __name__ == "__main__":
    unittest.main()
