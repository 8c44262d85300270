"""Started where no display can be reached, the launcher and the demo script
say so and stop, rather than Qt aborting with advice to reinstall (and the
script building everything first)."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from vorthane_e2e import DEFAULT_TIMEOUT, REPOSITORY, InstalledGameFolder

# Unset and set empty both leave the toolkit no display.
NO_DISPLAY_CASES = {
    "unset": {},
    "empty": {"DISPLAY": "", "WAYLAND_DISPLAY": ""},
}


def environment_without_display(values, language):
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                   "LC_ALL", "LC_MESSAGES", "LANGUAGE")}
    environment.update(values)
    environment["LANG"] = language
    return environment


def unserved_x_display():
    """The name of an X display that no server here serves."""
    number = 200
    while Path(f"/tmp/.X11-unix/X{number}").exists() or Path(f"/tmp/.X{number}-lock").exists():
        number += 1
    return f":{number}"


class NoDisplayTest(unittest.TestCase):

    def assert_stops_with(self, command, message, folder, language="C.UTF-8"):
        """Without a display, `command` fails with `message` as its whole
        error output and leaves `folder` as it was."""
        before = sorted(folder.rglob("*"))
        for case, values in NO_DISPLAY_CASES.items():
            with self.subTest(case, language=language, command=command[1:]):
                result = subprocess.run([str(part) for part in command], capture_output=True,
                                        text=True, env=environment_without_display(values, language),
                                        timeout=DEFAULT_TIMEOUT)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr, message)
                self.assertEqual(sorted(folder.rglob("*")), before)

    def test_launcher_names_the_missing_display_and_fails(self):
        game = InstalledGameFolder()
        self.addCleanup(game.cleanup)
        self.assert_stops_with(
            [game.launcher],
            "The launcher needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set. "
            "Start it from a desktop session, or under xvfb-run.\n",
            game.path)
        german = ("Der Launcher braucht eine Anzeige: weder DISPLAY noch WAYLAND_DISPLAY ist "
                  "gesetzt. Starten Sie ihn in einer Desktop-Sitzung oder unter xvfb-run.\n")
        # The player's language, from the system or the command line.
        self.assert_stops_with([game.launcher], german, game.path, language="de_DE.UTF-8")
        self.assert_stops_with([game.launcher, "-launcher_lang", "de"], german, game.path)

    def test_launcher_names_a_display_it_cannot_reach_and_fails(self):
        game = InstalledGameFolder()
        self.addCleanup(game.cleanup)
        runtime = Path(tempfile.mkdtemp(prefix="vorthane-runtime-"))
        self.addCleanup(shutil.rmtree, runtime)
        runtime.chmod(0o700)
        cases = {
            "an X display no server serves": {"DISPLAY": unserved_x_display()},
            "a Wayland display no compositor serves": {
                "WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": str(runtime),
                "XDG_SESSION_TYPE": "wayland"},
            "a platform named, with no display": {"QT_QPA_PLATFORM": "xcb"},
        }
        messages = {
            "C.UTF-8": "The launcher cannot reach the display that DISPLAY or WAYLAND_DISPLAY "
                       "names. Start it from a desktop session, or under xvfb-run.\n",
            "de_DE.UTF-8": "Der Launcher erreicht die Anzeige nicht, die DISPLAY oder "
                           "WAYLAND_DISPLAY nennt. Starten Sie ihn in einer Desktop-Sitzung "
                           "oder unter xvfb-run.\n",
        }
        for case, values in cases.items():
            for language, message in messages.items():
                with self.subTest(case, language=language):
                    result = subprocess.run([str(game.launcher)], capture_output=True, text=True,
                                            env=environment_without_display(values, language),
                                            timeout=DEFAULT_TIMEOUT)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertNotIn("Reinstalling", result.stderr)
                    # After the toolkit's own lines, which name what it tried.
                    self.assertTrue(result.stderr.endswith(message), result.stderr)

    def test_demo_script_stops_before_setting_up_or_building(self):
        # A copy alone in its scripts folder: were it to go on, it would find
        # neither the setup nor the build script, and build nothing here.
        folder = Path(tempfile.mkdtemp(prefix="vorthane-demo-"))
        self.addCleanup(shutil.rmtree, folder)
        (folder / "scripts").mkdir()
        script = folder / "scripts" / "run-demo.sh"
        shutil.copy2(REPOSITORY / "scripts" / "run-demo.sh", script)
        self.assert_stops_with(
            [script],
            "run-demo.sh needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set. "
            "Run it from a desktop session, or under xvfb-run (xvfb-run -a scripts/run-demo.sh).\n",
            folder)


if __name__ == "__main__":
    unittest.main()
