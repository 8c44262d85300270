"""The launcher played by a game controller alone, SDL's virtual controller
fed through a named pipe: Scan, a tile, the load-order dialog, Play; the
engine's arguments say what each button did."""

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


if __name__ == "__main__":
    unittest.main()
