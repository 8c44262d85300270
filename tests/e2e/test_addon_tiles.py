"""Choosing an addon from its tile with the mouse, in the demo game folder."""

import time
import unittest

from vorthane_e2e import LauncherTestCase

# Where the first tile's description stands: below the banner (140), the
# panel's top gap (15), the tile's top gap and bevel (16), its title button
# and the gap below it (about 40); left of the picture at the tile's right.
DESCRIPTION_FROM_TOP = 140 + 15 + 16 + 40 + 8
DESCRIPTION_FROM_RIGHT = 15 + 10 + 10 + 128 + 10 + 40


class AddonTilesTest(LauncherTestCase):

    demo_folder = True

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()

    def test_tile_chosen_with_the_mouse_is_played(self):
        launcher = self.start()
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
        time.sleep(1.5)
        _, _, width, height = launcher.geometry(window)
        self.assertGreater(height, 400, "the settings panel did not turn into a column")
        launcher.click(window, width - DESCRIPTION_FROM_RIGHT, DESCRIPTION_FROM_TOP)
        time.sleep(0.3)
        launcher.click(window, 40, height - 15 - 12)  # "Play", at the left in the column
        self.assertEqual(launcher.wait_for_exit(), 0)

        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[1:], ["-iwad", "vor.ipk3", "-file", "ashen-crypts.vor",
                                         "+set", "vor_devcomswitch", "0"])
        self.assertEqual(self.game.read("vor-launcher.ini"),
                         b"[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\n"
                         b"LaunchWithAddon=1\r\naddonTitle=The Ashen Crypts\r\n"
                         b"addonFileName=ashen-crypts.vor\r\n")


if __name__ == "__main__":
    unittest.main()
