"""The launcher on a handheld's screen of 1280 x 800, at 100 % and at 150 %:
the window and the load-order dialog stay on the screen, also when Scan grows
the window from near the screen's top."""

import contextlib
import time
import unittest

from vorthane_e2e import DEFAULT_TIMEOUT, LauncherTestCase, XServer

SCREEN = (1280, 800)
SCALES = ("1", "1.5")


class SmallScreenTest(LauncherTestCase):

    demo_folder = True

    @classmethod
    def setUpClass(cls):
        cls.display_server = XServer(f"{SCREEN[0]}x{SCREEN[1]}x24")

    def assert_on_screen(self, launcher, window, what):
        left, top, width, height = launcher.geometry(window)
        self.assertTrue(left >= 0 and top >= 0 and left + width <= SCREEN[0]
                        and top + height <= SCREEN[1],
                        f"{what}: the window at {left}, {top}, {width} x {height}")

    def wait_for_height(self, launcher, window, grown, than):
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while time.monotonic() < deadline:
            height = launcher.geometry(window)[3]
            if (height > than) == grown and height != than:
                return
            time.sleep(0.1)
        self.fail(f"the window's height stayed {than}")

    @contextlib.contextmanager
    def scaled(self, scale, *arguments):
        """A launcher at the scale, ended before the next one starts."""
        launcher = self.start(*arguments, environment_changes={"QT_SCALE_FACTOR": scale})
        try:
            yield launcher
        finally:
            launcher.stop()

    def test_scan_and_hide_from_near_the_top_keep_the_window_on_screen(self):
        for scale in SCALES:
            with self.subTest(scale=scale), self.scaled(scale) as launcher:
                window = launcher.main_window()
                self.assert_on_screen(launcher, window, "at start")
                launcher.xdotool("windowmove", "--sync", window, "0", "30")
                time.sleep(0.3)
                row_place = launcher.geometry(window)
                row_height = row_place[3]
                launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
                self.wait_for_height(launcher, window, grown=True, than=row_height)
                time.sleep(0.3)
                self.assert_on_screen(launcher, window, "with the tiles")
                column_height = launcher.geometry(window)[3]
                launcher.press(window, "space")  # "Hide addons"
                self.wait_for_height(launcher, window, grown=False, than=column_height)
                self.assert_on_screen(launcher, window, "with the tiles hidden")
                self.assertEqual(launcher.geometry(window), row_place,
                                 "Hide puts the window back where it stood before Scan")

    def test_the_load_order_dialog_opens_on_screen(self):
        for scale in SCALES:
            with self.subTest(scale=scale), self.scaled(scale, "-launcher_lang", "de") as launcher:
                window = launcher.main_window()
                launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Mehrere Addons auswählen"
                dialog = launcher.window("^Vorthane: ")
                self.assert_on_screen(launcher, dialog, "the dialog")


if __name__ == "__main__":
    unittest.main()
