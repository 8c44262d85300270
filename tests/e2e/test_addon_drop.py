"""An addon dragged from another program onto the launcher joins the game."""

import tempfile
import time
import unittest
import zipfile
from pathlib import Path

from vorthane_e2e import LauncherTestCase

# The first tile's title: below the banner (140), the panel's gap (15) and the
# tile's top gap and bevel (16).
FIRST_TITLE_FROM_TOP = 140 + 15 + 16 + 8


class AddonDropTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()
        self.downloads = tempfile.TemporaryDirectory(prefix="vorthane-downloads-")
        self.addCleanup(self.downloads.cleanup)
        self.addon = Path(self.downloads.name) / "dropped maps.vor"
        with zipfile.ZipFile(self.addon, "w") as archive:
            archive.writestr("addoninfo.txt", "title=Dropped maps\n")

    def test_a_dropped_addon_gets_a_tile_and_is_played(self):
        launcher = self.start()
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons": no addon yet
        time.sleep(1)
        _, _, width, height = launcher.geometry(window)
        self.addCleanup(launcher.drop_files(window, self.addon).kill)
        copied = self.game.path / "dropped maps.vor"
        deadline = time.monotonic() + 20
        while not copied.exists() and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(1)  # the tiles are built anew

        self.assertEqual((self.game.path / "dropped maps.vor").read_bytes(),
                         self.addon.read_bytes())
        launcher.click(window, width - 120, FIRST_TITLE_FROM_TOP)  # its tile
        time.sleep(0.3)
        launcher.click(window, 40, height - 15 - 12)  # "Play"
        self.assertEqual(launcher.wait_for_exit(), 0)
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[1:], ["-iwad", "vor.ipk3", "-file", "dropped maps.vor",
                                         "+set", "vor_devcomswitch", "0"])


if __name__ == "__main__":
    unittest.main()
