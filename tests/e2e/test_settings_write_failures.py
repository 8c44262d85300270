"""Play when the settings file cannot take its new content whole (a full disk,
a folder that takes no new file): the file keeps every byte, the error names
the file and the system's reason, no game starts and the launcher stays open,
or ends with a failure when the player says so. And a file that could not be
read at start keeps the values the player did not change."""

import errno
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from vorthane_e2e import LauncherTestCase
from vorthane_e2e.accessibility_bus import AccessibilityBus

ERROR_DIALOG = "^Vorthane Launcher$"


def stored_settings(size=4090):
    """A file that fills most of a page: saved, it needs one more (a new key
    and the empty line between the sections)."""
    head = b"[Other]\r\n" + b"".join(b"entry%02d=some value\r\n" % i for i in range(90))
    tail = b"\r\n[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=1\r\n"
    return head + b"; " + b"." * (size - len(head) - len(tail) - 4) + b"\r\n" + tail


class SettingsWriteFailureTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()

    def full_disk(self):
        """A small file system of its own, mounted for the test."""
        if os.geteuid() != 0:
            raise unittest.SkipTest("mounting a file system needs root")
        mount_point = Path(tempfile.mkdtemp(prefix="vorthane-full-"))
        self.addCleanup(mount_point.rmdir)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=0755", "tmpfs",
                        str(mount_point)], check=True)
        self.addCleanup(subprocess.run, ["umount", str(mount_point)], check=True)
        return mount_point

    @staticmethod
    def fill(mount_point):
        with open(mount_point / "filler", "wb", buffering=0) as filler:
            try:
                while True:
                    filler.write(b"\0" * 4096)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise

    def settings_on_a_full_disk(self, folder_mode):
        """The settings folder on a full disk, its file writable by everyone."""
        folder = self.full_disk() / "settings"
        folder.mkdir()
        settings = folder / "vor-launcher.ini"
        settings.write_bytes(stored_settings())
        settings.chmod(0o666)
        self.fill(folder.parent)
        folder.chmod(folder_mode)
        return settings

    def reported_error(self, bus, launcher):
        """The error dialog's message, as a screen reader reads it."""
        launcher.window(ERROR_DIALOG)
        return bus.wait_for(launcher.pid, lambda node: node["role"] == "label"
                            and "vor-launcher.ini" in node["name"])["name"]

    def start_watched(self, settings, unprivileged):
        bus = AccessibilityBus(self.display_server.display, unprivileged)
        self.addCleanup(bus.stop)
        launcher = self.start("-launcher_mainpath", str(settings.parent),
                              environment_changes=bus.launcher_environment(),
                              unprivileged=unprivileged)
        return bus, launcher

    def test_play_that_cannot_save_keeps_the_file_and_starts_nothing(self):
        cases = [
            # Replaced through a new file: the root user may write anywhere.
            ("a full disk", 0o755, False),
            # Written in place: the folder takes no new file from this user.
            ("a full disk and a read-only folder", 0o555, True),
        ]
        for name, folder_mode, unprivileged in cases:
            with self.subTest(name):
                settings = self.settings_on_a_full_disk(folder_mode)
                before = settings.read_bytes()
                bus, launcher = self.start_watched(settings, unprivileged)
                launcher.press_play()
                message = self.reported_error(bus, launcher)
                self.assertIn(str(settings), message)
                self.assertIn("No space left on device", message)
                launcher.press(launcher.window(ERROR_DIALOG), "Return")  # "Continue"

                window = launcher.main_window()
                self.assertTrue(launcher.is_running())
                self.assertEqual(settings.read_bytes(), before)
                self.assertEqual(sorted(os.listdir(settings.parent)), ["vor-launcher.ini"],
                                 "no temporary file stays")
                launcher.press(window, "Tab", "space")  # "Exit"
                self.assertEqual(launcher.wait_for_exit(), 0)
                self.assertFalse((self.game.path / "engine-record").exists(),
                                 "the game was started")
                self.assertEqual(settings.read_bytes(), before)

    def test_end_program_on_a_save_error_ends_with_a_failure_and_starts_nothing(self):
        settings = self.settings_on_a_full_disk(0o755)
        before = settings.read_bytes()
        launcher = self.start("-launcher_mainpath", str(settings.parent))
        launcher.press_play()
        launcher.press(launcher.window(ERROR_DIALOG), "Tab", "space")  # "End program"
        self.assertEqual(launcher.wait_for_exit(), 1, launcher.error_output())
        self.assertFalse((self.game.path / "engine-record").exists(), "the game was started")
        self.assertEqual(settings.read_bytes(), before)

    def test_a_file_unreadable_at_start_keeps_its_values(self):
        folder = Path(tempfile.mkdtemp(prefix="vorthane-settings-"))
        self.addCleanup(shutil.rmtree, folder)
        folder.chmod(0o777)
        settings = folder / "vor-launcher.ini"
        settings.write_bytes(b"[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=1\r\n")
        settings.chmod(0o000)
        bus, launcher = self.start_watched(settings, unprivileged=True)
        message = self.reported_error(bus, launcher)
        self.assertIn("Permission denied", message)
        self.assertIn("will store only the choices you change", message)
        launcher.press(launcher.window(ERROR_DIALOG), "Return")  # "Continue"

        settings.chmod(0o666)
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[1:], ["-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"],
                         "the game starts with what the window showed")
        self.assertEqual(settings.read_bytes(),
                         b"[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=1\r\n"
                         b"LaunchWithAddon=0\r\n")


if __name__ == "__main__":
    unittest.main()
