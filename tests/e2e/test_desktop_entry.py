"""The desktop entry of the game folder: valid, started as a desktop starts it,
and naming the icon and window class the launcher's window carries."""

import os
import subprocess
import time
import unittest
from pathlib import Path

from vorthane_e2e import (DEFAULT_TIMEOUT, DISPLAY_SERVER, LauncherTestCase, UnmappingWindowManager,
                          end_window_owners, start_desktop_entry, wait_for_x_window)

ENTRY = "vorthane-launcher.desktop"


def entry_values(path):
    values = {}
    for line in Path(path).read_text().splitlines():
        key, equals, value = line.partition("=")
        if equals and not line.startswith("#"):
            values[key] = value
    return values


class DesktopEntryTest(LauncherTestCase):

    def test_installed_entry_is_valid_and_names_the_icon_beside_it(self):
        entry = self.game.path / ENTRY
        validation = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True,
                                    text=True)
        self.assertEqual(validation.returncode, 0, validation.stdout + validation.stderr)
        self.assertEqual(validation.stdout + validation.stderr, "")
        values = entry_values(entry)
        self.assertEqual(values["Icon"], str(self.game.path / "vorthane-launcher.png"))
        self.assertEqual(values["Exec"], f'"{self.game.path}/vorthane-launcher"')
        self.assertEqual(self.game.read("vorthane-launcher.png")[:8], b"\x89PNG\r\n\x1a\n")
        self.assertTrue(os.access(entry, os.X_OK))

    @unittest.skipIf(DISPLAY_SERVER == "wayland", "reads the X properties of the window")
    def test_started_through_the_entry_the_window_matches_it(self):
        engine = self.game.add_recording_engine()
        entry = self.game.path / ENTRY
        values = entry_values(entry)
        display = self.display_server.display
        environment = dict(os.environ, DISPLAY=display, LANG="C", LC_ALL="C")
        environment.pop("QT_QPA_PLATFORM", None)
        start_desktop_entry(entry, environment)
        window = wait_for_x_window(display, "^Vorthane$")
        self.addCleanup(end_window_owners, display)

        instance, window_class = self.x_property(display, window, "WM_CLASS", "8s")
        self.assertEqual(instance, "vorthane-launcher")
        self.assertEqual(window_class, values["StartupWMClass"])
        icon = [int(number) for number in self.x_property(display, window, "_NET_WM_ICON", "32c")]
        self.assertEqual(icon[:2], [256, 256])
        expected = self.argb_pixels(values["Icon"])
        self.assertEqual(len(icon) - 2, len(expected))
        # Qt keeps the picture premultiplied: a translucent pixel may come back
        # one step off in a colour, never in its opacity.
        mismatches = [index for index, (shown, drawn) in enumerate(zip(icon[2:], expected))
                      if not self.same_colour(shown, drawn)]
        self.assertEqual(mismatches, [])

        self.xdotool(display, "windowfocus", "--sync", window)
        time.sleep(0.5)
        self.xdotool(display, "key", "space")
        arguments, folder = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"])
        self.assertEqual(folder, str(self.game.path))

    @unittest.skipIf(DISPLAY_SERVER == "wayland", "reads the X properties of the window")
    def test_a_window_kept_off_screen_still_gets_its_icon(self):
        display = self.display_server.display
        window_manager = UnmappingWindowManager(display)
        self.addCleanup(window_manager.stop)
        launcher = self.start()
        window = launcher.window("^Vorthane$", shown=False)
        icon = [int(number) for number in self.x_property(display, window, "_NET_WM_ICON", "32c")]
        self.assertEqual(icon[:2], [256, 256])
        self.assertEqual(len(icon) - 2, 256 * 256)
        state = subprocess.run(["xwininfo", "-id", window], env=dict(os.environ, DISPLAY=display),
                               capture_output=True, text=True, check=True).stdout
        self.assertIn("Map State: IsUnMapped", state, "the window was shown after all")

    @staticmethod
    def xdotool(display, *arguments):
        return subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=display),
                              capture_output=True, text=True, check=True,
                              timeout=DEFAULT_TIMEOUT).stdout.split()

    @staticmethod
    def x_property(display, window, name, form):
        """The values of a window property, as xprop prints them."""
        output = subprocess.run(["xprop", "-len", "100000000", "-id", window, "-notype", form, name],
                                env=dict(os.environ, DISPLAY=display), capture_output=True,
                                text=True, check=True).stdout
        if "=" not in output:
            raise AssertionError(f"the window has no {name}")
        values = output.split("=", 1)[1]
        return [value.strip().strip('"') for value in values.replace("\n", " ").split(",")]

    @staticmethod
    def same_colour(shown, drawn):
        alpha = shown >> 24
        if alpha != drawn >> 24:
            return False
        return all(abs(((shown >> shift) & 255) * alpha - ((drawn >> shift) & 255) * alpha) <= 255
                   for shift in (0, 8, 16))

    @staticmethod
    def argb_pixels(png):
        """The picture's pixels as _NET_WM_ICON holds them: one 0xAARRGGBB number each."""
        rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True,
                              check=True).stdout
        return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
                for i in range(0, len(rgba), 4)]


if __name__ == "__main__":
    unittest.main()
