"""Pressing "Play" with the keyboard: the engine's arguments and the settings file."""

import os
import re
import unittest

from vorthane_e2e import DISPLAY_SERVER, LauncherTestCase

BASE = ["-iwad", "vor.ipk3"]
COMMENTARY_OFF = ["+set", "vor_devcomswitch", "0"]
FIRST_SAVE = b"[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\nLaunchWithAddon=0\r\n"


class PlayTest(LauncherTestCase):

    def play(self, *arguments):
        launcher = self.start(*arguments)
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        return self.game.engine_record()

    @unittest.skipIf(DISPLAY_SERVER != "wayland", "reads the requests of a Wayland client")
    def test_play_exit_and_closing_end_the_launcher_with_its_window_up(self):
        # Qt 6.4's Wayland plugin can crash or hang taking windows down, now
        # and then: the launcher leaves them to the compositor.
        engine = self.game.add_recording_engine()
        cases = [
            ("Play", lambda launcher, window: launcher.press(window, "space")),
            ("Exit", lambda launcher, window: launcher.press(window, "Tab", "space")),
            ("closed by the compositor", lambda launcher, window: launcher.close_window(window)),
        ]
        for name, leave in cases:
            with self.subTest(name):
                launcher = self.start(environment_changes={"WAYLAND_DEBUG": "client"})
                leave(launcher, launcher.main_window())
                self.assertEqual(launcher.wait_for_exit(), 0)
                requests = launcher.error_output(limit=None)
                self.assertIn("get_toplevel", requests, "no Wayland requests were seen")
                self.assertEqual(re.findall(r"-> (?:xdg_toplevel|wl_surface)@\d+\.destroy\(\)",
                                            requests), [])
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), *BASE, *COMMENTARY_OFF])

    def test_closing_the_window_saves_nothing_and_starts_nothing(self):
        self.game.add_recording_engine()
        launcher = self.start()
        launcher.close_window(launcher.main_window())
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        self.assertFalse((self.game.path / "vor-launcher.ini").exists())
        self.assertFalse((self.game.path / "engine-record").exists())

    def test_defaults(self):
        engine = self.game.add_recording_engine()
        arguments, folder = self.play()
        self.assertEqual(arguments, [str(engine), *BASE, *COMMENTARY_OFF])
        self.assertEqual(folder, str(self.game.path))
        self.assertEqual(self.game.read("vor-launcher.ini"), FIRST_SAVE)

    def test_pass_through_arguments_around_both_options(self):
        self.game.add_recording_engine()
        settings_folder = self.game.path / "profile"
        settings_folder.mkdir()
        arguments, _ = self.play("+skill", "3", "-Launcher_Lang", "xx", "-LAUNCHER_MAINPATH",
                                 f"{settings_folder}/", "", "-nosound", "-launcher_lang")
        self.assertEqual(arguments[1:], [*BASE, *COMMENTARY_OFF,
                                         "+skill", "3", "", "-nosound", "-launcher_lang"])
        self.assertEqual((settings_folder / "vor-launcher.ini").read_bytes(), FIRST_SAVE)
        self.assertFalse((self.game.path / "vor-launcher.ini").exists())

    def test_main_path_naming_a_missing_folder(self):
        self.game.add_recording_engine()
        missing = self.game.path / "missing" / "deeper"
        arguments, _ = self.play("-launcher_mainpath", str(missing))
        self.assertEqual(arguments[1:], [*BASE, *COMMENTARY_OFF])
        self.assertEqual((missing / "vor-launcher.ini").read_bytes(), FIRST_SAVE)

    def test_stored_settings_with_an_unknown_section(self):
        self.game.add_recording_engine()
        self.game.write("vor-launcher.ini",
                        b"[Video]\r\nGamma=1.5\r\n\r\n[Launcher]\r\n; chosen by hand\r\n"
                        b"DevCommentary=1\r\nDisplacementTextures=1\r\n")
        arguments, _ = self.play()
        self.assertEqual(arguments[1:], [*BASE, "-file", "vor_dt.pk3",
                                         "+set", "vor_devcomswitch", "1"])
        self.assertEqual(self.game.read("vor-launcher.ini"),
                         b"[Video]\r\nGamma=1.5\r\n\r\n[Launcher]\r\n; chosen by hand\r\n"
                         b"DevCommentary=1\r\nDisplacementTextures=1\r\nLaunchWithAddon=0\r\n")

    def test_stored_addon(self):
        self.game.add_recording_engine()
        self.game.write("vor-launcher.ini",
                        b"[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Dark Tide\r\n"
                        b"addonFileName=dark tide.vor\r\n")
        arguments, _ = self.play()
        self.assertEqual(arguments[1:], [*BASE, "-file", "dark tide.vor", *COMMENTARY_OFF])

    def test_command_script_replaces_the_engine(self):
        self.game.add_recording_engine("vor.exe")
        script = self.game.add_recording_engine("vor.cmd", executable=False)
        (self.game.path / "vor.exe").unlink()
        arguments, folder = self.play("+map", "e1m1")
        self.assertEqual(arguments, [str(script), *BASE, *COMMENTARY_OFF, "+map", "e1m1"])
        self.assertEqual(folder, str(self.game.path))

    def test_executable_command_script_without_interpreter_line(self):
        script = self.game.add_recording_engine("vor.cmd")
        script.write_text(script.read_text().removeprefix("#!/bin/sh\n"))
        arguments, folder = self.play("+map", "e1m1")
        self.assertEqual(arguments, [str(script), *BASE, *COMMENTARY_OFF, "+map", "e1m1"])
        self.assertEqual(folder, str(self.game.path))

    def test_bytes_that_are_no_utf8(self):
        """An argument reaches the engine, and a section the launcher does not
        use stays in the settings file, byte for byte."""
        self.game.add_recording_engine()
        other = b"[Other]\r\nPath=C:\\Spiele\\M\xfcller\r\n\r\n"
        self.game.write("vor-launcher.ini", other + FIRST_SAVE)
        arguments, _ = self.play(b"+name", b"M\xfcller")
        self.assertEqual([os.fsencode(a) for a in arguments[-2:]], [b"+name", b"M\xfcller"])
        self.assertEqual(self.game.read("vor-launcher.ini"), other + FIRST_SAVE)

    def test_missing_engine_keeps_the_launcher_open(self):
        launcher = self.start()
        launcher.press_play()
        dialog = launcher.window("^Vorthane Launcher$")
        self.assertEqual(self.game.read("vor-launcher.ini"), FIRST_SAVE)
        launcher.press(dialog, "Return")
        launcher.main_window()
        self.assertTrue(launcher.is_running())
        self.assertFalse((self.game.path / "engine-record").exists())

    def test_end_program_on_a_start_error_ends_the_launcher_with_a_failure(self):
        # A settings file that cannot be read is reported while the window is built.
        (self.game.path / "vor-launcher.ini").mkdir()
        launcher = self.start()
        dialog = launcher.window("^Vorthane Launcher$")
        launcher.press(dialog, "Tab", "space")  # from "Continue" to "End program"
        self.assertEqual(launcher.wait_for_exit(), 1, launcher.error_output())
        self.assertTrue((self.game.path / "vor-launcher.ini").is_dir())


if __name__ == "__main__":
    unittest.main()
