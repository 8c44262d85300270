"""Addon sets saved with the keyboard, chosen with -launcher_set and through the drop-down."""

import time
import unittest

from vorthane_e2e import LauncherTestCase

DIALOG = "^Vorthane: select multiple addons$"
NAME_DIALOG = "^Vorthane Launcher$"
BASE = ["-iwad", "vor.ipk3", "-file"]
COMMENTARY_OFF = ["+set", "vor_devcomswitch", "0"]
TRIO = [*BASE, "bravo-maps.pk3", "bravo-music.pk3", "charlie.pk3", "alpha.pk3", *COMMENTARY_OFF]
SOLO = [*BASE, "delta.vor", *COMMENTARY_OFF]
SETS = (b"\r\n[AddonSets]\r\nName1=Solo\r\nAddons1=delta.vor\r\n"
        b"Name2=Trio\r\nAddons2=bravo.vor:charlie.vor:alpha.vor\r\n")
# From "Select multiple addons", once the dialog closed: back past "Play" to
# "Save as set…", the last control that takes focus while no set is chosen.
TO_SAVE_AS_SET = ["shift+Tab"] * 4


class AddonSetsTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()
        for name, title, load in [("alpha", "Alpha", "alpha.pk3"),
                                  ("bravo", "Bravo", "bravo-maps.pk3, bravo-music.pk3"),
                                  ("charlie", "Charlie", "charlie.pk3"),
                                  ("delta", "Delta", "delta.pk3")]:
            self.game.write_zip(f"{name}.vor", {"addoninfo.txt": f"title={title}\n",
                                                "gameinfo.txt": f"load = {load}\n"})

    def save_set(self, load_order_keys, name):
        """Builds a load order in the dialog with the keys, applies it and
        saves it as a set of that name; the launcher is left running."""
        launcher = self.start()
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        dialog = launcher.window(DIALOG)
        launcher.press(dialog, *load_order_keys, "Tab", "Tab", "space")  # ... "Apply"
        time.sleep(0.5)
        launcher.press(window, *TO_SAVE_AS_SET, "space")
        launcher.press(launcher.window(NAME_DIALOG), *name, "Return")
        return launcher, window

    def play(self, *arguments, keys=()):
        (self.game.path / "engine-record").unlink(missing_ok=True)
        launcher = self.start(*arguments)
        launcher.press_play(*keys)
        self.assertEqual(launcher.wait_for_exit(), 0)
        return self.game.engine_record()[0][1:]

    def test_sets_saved_then_chosen_by_name_and_by_the_drop_down(self):
        # The list sorts by title: Bravo, Charlie, then back up to Alpha.
        launcher, window = self.save_set(["space", "Down", "Return", "Return", "Up", "Return"],
                                         "Trio")
        launcher.press(window, *["Tab"] * 4, "space")  # past Rename and Delete, Play: "Exit"
        self.assertEqual(launcher.wait_for_exit(), 0)
        self.assertEqual(self.game.read("vor-launcher.ini"),
                         b"[Launcher]\r\n\r\n[AddonSets]\r\n"
                         b"Name1=Trio\r\nAddons1=bravo.vor:charlie.vor:alpha.vor\r\n")

        launcher, window = self.save_set(["space", "Down", "Down", "Down", "Return"], "Solo")
        launcher.press(window, *["Tab"] * 4, "space")
        self.assertEqual(launcher.wait_for_exit(), 0)
        self.assertEqual(self.game.read("vor-launcher.ini"), b"[Launcher]\r\n" + SETS)

        self.assertEqual(self.play("-launcher_set", "Trio"), TRIO)
        stored = self.game.read("vor-launcher.ini")
        self.assertTrue(stored.startswith(b"[Launcher]\r\n") and b"[AddonSets]" in stored, stored)
        self.assertEqual(self.play("-launcher_set", "Solo"), SOLO)

        # The stored choice is Solo's, so the drop-down shows Solo: back
        # past Delete, Rename and Save to the list, down to Trio, then on to Play.
        keys = [*["shift+Tab"] * 4, "Down", *["Tab"] * 4]
        self.assertEqual(self.play(keys=keys), TRIO)
        # Play's section comes first, with the set it starts; the sets follow it.
        self.assertIn(b"\r\naddonFileName=bravo.vor:charlie.vor:alpha.vor\r\naddonSet=Trio\r\n"
                      b"\r\n[AddonSets]\r\n", self.game.read("vor-launcher.ini"))

    def test_an_unknown_set_is_reported_and_the_stored_choice_played(self):
        self.game.write("vor-launcher.ini", b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                            b"addonTitle=Delta\r\naddonFileName=delta.vor\r\n" + SETS)
        launcher = self.start("-launcher_set", "Quartet")
        dialog = launcher.window("^Vorthane Launcher$")
        launcher.press(dialog, "space")  # "Continue"
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        self.assertEqual(self.game.engine_record()[0][1:], SOLO)
        self.assertNotIn("Quartet", self.game.engine_record()[0])


if __name__ == "__main__":
    unittest.main()
