"""The game's data archive and the addons' game definitions reach the engine."""

import time
import unittest

from vorthane_e2e import LauncherTestCase

BASE = ["-iwad", "vor.ipk3"]
COMMENTARY_OFF = ["+set", "vor_devcomswitch", "0"]
# Below the banner (140), the panel's gap (15), a label (about 15) and its gap (5).
LISTS_ROW_TOP = 140 + 15 + 15 + 5
MENU = """// menu definition of the test game
OptionString "VorLanguageOptions"
{
    "en", "English"
    "de", "Deutsch" // second
    "fr", "Fran\u00e7ais"
}
"""
TWO_ADDONS = (b"[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\nLaunchWithAddon=1\r\n"
              b"addonTitle=\"Maps\", \"Music\"\r\naddonFileName=%s\r\n")


class GameDataTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()
        self.game.write_zip("vor.ipk3", {"menudef.txt": MENU})
        self.game.write_zip("maps.vor", {"gameinfo.txt": "load = maps.pk3, music.pk3\n"})
        self.game.write_zip("quoted.vor", {"gameinfo.txt": 'load="x y.pk3", "z.pk3"\n'})
        self.game.write_zip("bare.vor", {"addoninfo.txt": "title=Bare\n"})

    def play(self, *keys):
        launcher = self.start()
        launcher.press_play(*keys)
        self.assertEqual(launcher.wait_for_exit(), 0)
        return self.game.engine_record()[0][1:]

    def test_second_language_chosen_with_the_keyboard(self):
        to_language_list = ["Tab"] * 6
        # Through the commentary check box back to "Play": without an addon or
        # a set the addon set row has nothing that takes focus.
        back_to_play = ["Tab"] * 2
        arguments = self.play(*to_language_list, "Down", "Down", *back_to_play)
        self.assertEqual(arguments, [*BASE, *COMMENTARY_OFF, "+set", "language", "de"])

    def test_two_addons_pass_their_load_lists(self):
        self.game.write("vor-launcher.ini", TWO_ADDONS % b"maps.vor:quoted.vor:bare.vor")
        arguments = self.play()
        self.assertEqual(arguments, [*BASE, "-file", "maps.pk3", "music.pk3", "x y.pk3", "z.pk3",
                                     *COMMENTARY_OFF])

    def test_unreadable_selection_starts_nothing(self):
        for selection in (b"maps.vor::quoted.vor", b"maps.vor:missing.vor"):
            with self.subTest(selection=selection):
                stored = TWO_ADDONS % selection
                self.game.write("vor-launcher.ini", stored)
                launcher = self.start()
                launcher.press_play()
                dialog = launcher.window("^Vorthane Launcher$")
                # Saved before the launch; the title lost its outer quotes when it was read.
                self.assertEqual(self.game.read("vor-launcher.ini"),
                                 stored.replace(b'"Maps", "Music"', b'Maps", "Music'))
                launcher.press(dialog, "Return")
                launcher.main_window()
                self.assertTrue(launcher.is_running())
                self.assertFalse((self.game.path / "engine-record").exists())
                launcher.stop()

    def test_damaged_data_archive_leaves_the_lists_fitted(self):
        self.game.write("vor.ipk3", b"this is not a ZIP archive")
        launcher = self.start()
        launcher.press(launcher.window("^Vorthane Launcher$"), "Return")
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
        time.sleep(1)
        launcher.press(window, "space")  # "Hide addons"
        time.sleep(0.5)
        # The three lists stand in one row below their labels; across it,
        # everything but the window's background is list.
        rows = launcher.pixels(window, LISTS_ROW_TOP, 20)
        background = rows[0][2]  # the window's left margin
        drawn = max(sum(1 for pixel in row if max(abs(a - b) for a, b in zip(pixel, background)) > 12)
                    for row in rows)
        self.assertGreater(drawn, 300, "the lists lost their fitted widths")
        launcher.stop()

    def test_damaged_data_archive_leaves_the_window_usable(self):
        self.game.write("vor.ipk3", b"this is not a ZIP archive")
        launcher = self.start()
        launcher.press(launcher.window("^Vorthane Launcher$"), "Return")
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        self.assertEqual(self.game.engine_record()[0][1:], [*BASE, *COMMENTARY_OFF])


if __name__ == "__main__":
    unittest.main()
