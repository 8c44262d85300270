"""The launcher played by a game controller alone, SDL's virtual controller
fed through a named pipe: Scan, a tile, the load-order dialog, Play; the
engine's arguments say what each button did."""

import tempfile
import time
import unittest
from pathlib import Path

from vorthane_e2e import ControllerFeed, LauncherTestCase

BASE = ["-iwad", "vor.ipk3"]


class ControllerTest(LauncherTestCase):

    def test_from_start_to_play(self):
        engine = self.game.add_recording_engine()
        self.game.write_zip("alpha.vor", {"addoninfo.txt": b"title=Alpha\n",
                                          "gameinfo.txt": b"load=alpha.pk3\n"})
        self.game.write_zip("beta.vor", {"addoninfo.txt": b"title=Beta\n",
                                         "gameinfo.txt": b"load=beta.pk3\n"})
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        pad = ControllerFeed(Path(folder.name) / "pad", pipe=True)
        self.addCleanup(pad.close)
        launcher = self.start(environment_changes={"VORTHANE_VIRTUAL_CONTROLLER": str(pad.path)})
        launcher.main_window()
        time.sleep(0.5)

        # Play has the focus: right twice is "Scan for addons".
        pad.tap("dpright", "dpright")
        pad.tap("a", pause=1.5)
        # Up from Scan is the lowest tile in view, Beta's; A selects it.
        pad.tap("dpup")
        pad.tap("a")
        # B hides the tiles and comes back to Scan; right is the dialog's button.
        pad.tap("b", pause=0.6)
        pad.tap("dpright")
        pad.tap("a", pause=1.0)
        launcher.window("^Vorthane: select multiple addons$")
        # The available list has the focus: A adds Alpha after Beta, which the
        # tile chose, and Start applies.
        pad.tap("a")
        pad.tap("start", pause=0.8)
        # Back in the window, Start plays.
        pad.tap("start")
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), *BASE, "-file", "beta.pk3", "alpha.pk3",
                                     "+set", "vor_devcomswitch", "0"])


if __name__ == "__main__":
    unittest.main()
