"""The launcher played by a game controller alone, SDL's virtual controller
fed through a named pipe: Scan, a tile, the load-order dialog, Play; the
engine's arguments say what each button did."""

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


if __name__ == "__main__":
    unittest.main()
