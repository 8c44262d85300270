"""The load-order dialog says, to a screen reader too, which addon replaces
files of which."""

import time
import unittest

from vorthane_e2e import LauncherTestCase
from vorthane_e2e.accessibility_bus import AccessibilityBus

DIALOG = "^Vorthane: select multiple addons$"
LINE = "“Osprey” replaces 2 files of “Kestrel”"


class OverlapLineTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.write_zip("kestrel.vor", {"addoninfo.txt": "title=Kestrel\n",
                                            "maps/MAP01.wad": "Kestrel's first map",
                                            "music/theme.ogg": "Kestrel's theme",
                                            "sounds/door.wav": "the same door"})
        self.game.write_zip("osprey.vor", {"addoninfo.txt": "title=Osprey\n",
                                           "maps\\map01.wad": "Osprey's first map",
                                           "music/theme.ogg": "Osprey's theme",
                                           "sounds/door.wav": "the same door"})
        self.game.write("vor-launcher.ini", b"[Launcher]\nLaunchWithAddon=1\naddonTitle=x\n"
                                            b"addonFileName=kestrel.vor:osprey.vor\n")
        self.bus = AccessibilityBus(self.display_server.display)
        self.addCleanup(self.bus.stop)

    def test_the_line_and_its_paths_are_read_through_the_accessibility_bus(self):
        launcher = self.start(environment_changes=self.bus.launcher_environment())
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        launcher.window(DIALOG)
        label = self.bus.wait_for(launcher.pid, lambda node: node["name"].startswith("“"))
        self.assertEqual(label["role"], "label")
        self.assertEqual(label["name"], LINE)
        self.assertEqual(label["description"].splitlines(),
                         [LINE, "    maps/map01.wad", "    music/theme.ogg"])

    def test_the_first_click_on_apply_after_the_lines_tooltip_applies(self):
        launcher = self.start(environment_changes=self.bus.launcher_environment())
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        dialog = launcher.window(DIALOG)
        self.bus.wait_for(launcher.pid, lambda node: node["name"].startswith("“"))
        # The mouse rests on the line just above Apply until the tooltip
        # shows, then goes down to Apply, where Qt would have put the tip.
        _, _, width, height = launcher.geometry(dialog)
        line_y, apply_y, apply_left = height - 65, height - 33, width // 2 - 25 - 75
        launcher.xdotool("mousemove", "--window", dialog, "--sync", str(apply_left + 20),
                         str(line_y))
        time.sleep(1.5)
        launcher.click(dialog, apply_left + 50, apply_y)
        deadline = time.monotonic() + 10
        while launcher.find_window(DIALOG) is not None and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertIsNone(launcher.find_window(DIALOG), "the click only closed the tooltip")


if __name__ == "__main__":
    unittest.main()
