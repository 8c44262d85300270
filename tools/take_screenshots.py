#!/usr/bin/env python3
"""Takes the README's screenshots from the real launcher under Xvfb.

Usage: take_screenshots.py <build folder> <output folder>

Each picture shows the launcher installed into a fresh demo game folder.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPOSITORY / "tests" / "support"))
if len(sys.argv) == 3:
    # Read by the end-to-end support when it is imported.
    os.environ["LAUNCHER_BUILD_DIR"] = str(Path(sys.argv[1]).resolve())

# The end-to-end tests' way of driving the launcher.
from vorthane_e2e import ControllerFeed, InstalledGameFolder, Launcher, XServer  # noqa: E402


ADDON_SETS = (b"[AddonSets]\r\nName1=Lantern Bearer alone\r\nAddons1=lantern-bearer.vor\r\n"
              b"Name2=Winter campaign\r\n"
              b"Addons2=frostmarch.vor:ashen-crypts.vor:skyforge.vor\r\n")


def capture(launcher, window, target: Path):
    launcher.xdotool("mousemove", "0", "0")  # no control shown as hovered
    time.sleep(0.2)
    subprocess.run(["import", "-window", window, str(target)], check=True,
                   env={"DISPLAY": launcher.display, "PATH": "/usr/bin:/bin"})
    print(f"wrote {target}")


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    output = Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)

    x_server = XServer()
    try:
        game = InstalledGameFolder(demo=True)
        launcher = Launcher(x_server, game)
        window = launcher.main_window()
        time.sleep(1.0)
        capture(launcher, window, output / "launcher.png")

        launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
        time.sleep(2.0)
        _, _, width, _ = launcher.geometry(window)
        launcher.click(window, width - 220, 240)  # the first tile's description
        time.sleep(0.5)
        capture(launcher, window, output / "tiles.png")

        launcher.click(window, width - 90, 250, repeat=2)  # its picture
        preview = launcher.window("^Addon preview")
        time.sleep(0.5)
        capture(launcher, preview, output / "preview.png")
        launcher.stop()

        german = Launcher(x_server, game, ["-launcher_lang", "de"])
        window = german.main_window()
        time.sleep(1.0)
        capture(german, window, output / "launcher-de.png")
        german.press(window, "Tab", "Tab", "Tab", "space")  # "Mehrere Addons auswählen"
        dialog = german.window("^Vorthane: ")
        german.press(dialog, "space", "Return", "Down", "Return", "Tab")
        time.sleep(0.5)
        capture(german, dialog, output / "dialog-de.png")
        german.stop()

        # Two addons of which the later replaces files of the earlier, found by typing.
        launcher = Launcher(x_server, game)
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        dialog = launcher.window("^Vorthane: ")
        launcher.press(dialog, "a", "s", "h", "e", "n", "Return")
        time.sleep(1.5)  # a pause starts a new search
        launcher.press(dialog, "l", "a", "n", "t", "e", "r", "n", "Return")
        time.sleep(0.5)
        capture(launcher, dialog, output / "dialog-overlaps.png")
        launcher.stop()

        for language in ("fr", "de"):
            launcher = Launcher(x_server, game, ["-launcher_lang", language])
            window = launcher.main_window()
            launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
            dialog = launcher.window("^Vorthane: ")
            # Four addons in the load order, then "Apply".
            launcher.press(dialog, "space", "Return", "Return", "Return", "Return", "Tab", "Tab",
                           "space")
            time.sleep(0.5)
            capture(launcher, window, output / f"four-addons-{language}.png")
            launcher.stop()

        # Two saved addon sets, the load order of one chosen at start.
        game.write("vor-launcher.ini", ADDON_SETS)
        launcher = Launcher(x_server, game, ["-launcher_set", "Winter campaign"])
        window = launcher.main_window()
        time.sleep(1.0)
        capture(launcher, window, output / "addon-sets.png")
        launcher.stop()
        (game.path / "vor-launcher.ini").unlink()
        game.cleanup()
    finally:
        x_server.stop()

    # At 200 % on a 4K screen, and at 100 % on a small laptop screen.
    for suffix, screen, scale in (("200", "3840x2160x24", "2"), ("1366x768", "1366x768x24", "1")):
        x_server = ScaledDisplay(screen, scale)
        try:
            game = InstalledGameFolder(demo=True)
            launcher = Launcher(x_server, game)
            window = launcher.main_window()
            time.sleep(1.0)
            capture(launcher, window, output / f"launcher-{suffix}.png")
            launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
            time.sleep(2.0)
            # The small screen whole, so that the window's place on it shows.
            capture(launcher, "root" if suffix == "1366x768" else window,
                    output / f"tiles-{suffix}.png")
            launcher.stop()

            launcher = Launcher(x_server, game)
            window = launcher.main_window()
            launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
            dialog = launcher.window("^Vorthane: ")
            launcher.press(dialog, "space", "Return", "Down", "Return", "Tab")
            time.sleep(0.5)
            capture(launcher, dialog, output / f"dialog-{suffix}.png")
            launcher.stop()
            game.cleanup()
        finally:
            x_server.stop()

    # A handheld's screen, played by a controller: the bold ring and the row
    # of button hints, over the tiles and in the load-order dialog.
    for suffix, scale in (("", "1"), ("-150", "1.5")):
        x_server = ScaledDisplay("1280x800x24", scale)
        folder = tempfile.TemporaryDirectory()
        try:
            game = InstalledGameFolder(demo=True)
            pad = ControllerFeed(Path(folder.name) / "pad", pipe=True)
            launcher = Launcher(x_server, game, (),
                                {"VORTHANE_VIRTUAL_CONTROLLER": str(pad.path)})
            launcher.main_window()
            # The pointer off the window before: moved later, it would hide the hints.
            launcher.xdotool("mousemove", "0", "0")
            time.sleep(1.0)
            pad.tap("dpright", "dpright")  # "Scan for addons"
            pad.tap("a", pause=2.0)
            pad.tap("dpup", "dpup")  # a tile's title
            capture(launcher, "root", output / f"controller-1280x800{suffix}.png")
            pad.tap("b", pause=0.6)  # the tiles hidden, back at Scan
            pad.tap("dpright")
            pad.tap("a", pause=1.0)  # "Select multiple addons"
            launcher.window("^Vorthane: ")
            pad.tap("a", "a", "rightshoulder")
            capture(launcher, "root", output / f"controller-dialog-1280x800{suffix}.png")
            pad.close()
            launcher.stop()
            game.cleanup()
        finally:
            folder.cleanup()
            x_server.stop()
    return 0


class ScaledDisplay(XServer):
    """An X server of the given screen size whose clients scale their windows."""

    def __init__(self, screen, scale):
        super().__init__(screen)
        self.scale = scale

    def client_environment(self):
        return {**super().client_environment(), "QT_SCALE_FACTOR": self.scale}


if __name__ == "__main__":
    sys.exit(main())
