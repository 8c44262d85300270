"""The launcher's dialogs speak its language, the toolkit's standard buttons
included, as a screen reader reads them through the accessibility bus."""

import tempfile
import time
import unittest
import zipfile
from pathlib import Path

from vorthane_e2e import LauncherTestCase
from vorthane_e2e.accessibility_bus import AccessibilityBus, showing, walk


class TranslatedDialogsTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.bus = AccessibilityBus(self.display_server.client_environment()["DISPLAY"])
        self.addCleanup(self.bus.stop)

    def start_read(self, *arguments):
        return self.start(*arguments, environment_changes=self.bus.launcher_environment())

    def dialog_buttons(self, launcher):
        """The names of the push buttons of the dialog in front of the main window."""
        dialog = self.bus.wait_for(launcher.pid, lambda node: node["role"] in ("alert", "dialog")
                                   and "showing" in node["states"] and showing(node, "push button"))
        return sorted(button["name"] for button in showing(dialog, "push button"))

    def test_the_error_dialogs_buttons(self):
        for arguments, expected in [((), ["Continue", "End program"]),
                                    (("-launcher_lang", "de"), ["Fortfahren", "Programm beenden"])]:
            with self.subTest(arguments=arguments):
                launcher = self.start_read(*arguments)
                launcher.press_play()  # the game folder has no engine
                self.assertEqual(self.dialog_buttons(launcher), expected)
                launcher.press(launcher.window("^Vorthane Launcher$"), "Return")
                launcher.main_window()
                self.assertTrue(launcher.is_running(), "the default button goes on")
                launcher.stop()

    def test_the_replace_questions_yes_and_no(self):
        downloads = tempfile.TemporaryDirectory(prefix="vorthane-downloads-")
        self.addCleanup(downloads.cleanup)
        dropped = Path(downloads.name) / "maps.vor"
        with zipfile.ZipFile(dropped, "w") as archive:
            archive.writestr("addoninfo.txt", "title=New maps\n")
        self.game.write_zip("maps.vor", {"addoninfo.txt": "title=Old maps\n"})

        launcher = self.start_read("-launcher_lang", "de")
        window = launcher.main_window()
        self.addCleanup(launcher.drop_files(window, dropped).kill)
        self.assertEqual(self.dialog_buttons(launcher), ["Ja", "Nein"])
        # The German button's own access key answers.
        launcher.press(launcher.window("^Vorthane Launcher$"), "alt+j")
        deadline = time.monotonic() + 20
        while self.game.read("maps.vor") != dropped.read_bytes() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.game.read("maps.vor"), dropped.read_bytes())
        self.assertFalse([node for node in walk(self.bus.tree(launcher.pid))
                          if node["role"] == "alert" and "showing" in node["states"]])


if __name__ == "__main__":
    unittest.main()
