"""A load order built with the keyboard in the German dialog, played and remembered."""

import time
import unittest

from vorthane_e2e import LauncherTestCase

DIALOG_IN_GERMAN = "^Vorthane: mehrere Addons auswählen$"
THREE_LOAD_LISTS = ["-iwad", "vor.ipk3", "-file",
                    "frostmarch/snow maps.pk3", "frostmarch/sounds.pk3",
                    "old-roads.pk3",
                    "skyforge.pk3", "skyforge-weapons.pk3",
                    "+set", "vor_devcomswitch", "0"]


class MultiselectTest(LauncherTestCase):

    demo_folder = True

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()

    def test_load_order_from_the_keyboard_is_played_and_kept(self):
        launcher = self.start("-launcher_lang", "de")
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Mehrere Addons auswählen"
        dialog = launcher.window(DIALOG_IN_GERMAN)
        # The focused list selects nothing until Space; then the first three
        # titles in German order, then "Übernehmen".
        launcher.press(dialog, "space", "Return", "Return", "Return", "Tab", "Tab", "space")
        time.sleep(0.5)
        launcher.press(window, "shift+Tab", "shift+Tab", "shift+Tab", "space")  # "Spielen"
        self.assertEqual(launcher.wait_for_exit(), 0)
        self.assertEqual(self.game.engine_record()[0][1:], THREE_LOAD_LISTS)
        self.assertEqual(self.game.read("vor-launcher.ini"),
                         b"[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\n"
                         b"LaunchWithAddon=1\r\n"
                         b"addonTitle=\"Frostmark\", \"old-roads.vor\", \"Skyforge\"\r\n"
                         b"addonFileName=frostmarch.vor:old-roads.vor:skyforge.vor\r\n")

        (self.game.path / "engine-record").unlink()
        again = self.start("-launcher_lang", "de")
        again.press_play()
        self.assertEqual(again.wait_for_exit(), 0)
        self.assertEqual(self.game.engine_record()[0][1:], THREE_LOAD_LISTS)


if __name__ == "__main__":
    unittest.main()
