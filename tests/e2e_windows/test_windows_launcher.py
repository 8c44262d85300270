"""The Windows launcher under Wine on Xvfb, in a temporary game folder.

Its engine, vor.exe, is record_command_line.exe: it writes the command line it
was started with, as GetCommandLineW gives it, and as CommandLineToArgvW splits
it, and its environment; each test compares those with what the launcher must
pass. Run by
scripts/test-windows.sh, which sets:
  LAUNCHER_WINDOWS_FOLDER  the laid-out Windows game folder (build-windows.sh)
  COMMAND_LINE_RECORDER    record_command_line.exe
  WINEPREFIX               a Wine prefix made for this run
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

from vorthane_e2e import (ROUTE_PARAMETERS, ControllerFeed, DEFAULT_TIMEOUT, ENGINE_FIELD,
                          GameFolder, Launcher, XServer, play_the_route, write_two_addons)

LAUNCHER_FOLDER = Path(os.environ["LAUNCHER_WINDOWS_FOLDER"])
RECORDER = Path(os.environ["COMMAND_LINE_RECORDER"])
# Wine starts slowly the first time a prefix runs a program.
WINE_TIMEOUT = 90

DEFAULT_PARAMETERS = ["-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"]


def command_line(program, parameters):
    """The command line of a program and its parameters, by the C run time's
    rule as Python's own Windows process start applies it; an empty parameter
    stays a second blank."""
    return " ".join([program] + [subprocess.list2cmdline([p]) if p else "" for p in parameters])


def wine_registry(command, *arguments):
    """Changes the Wine prefix's user environment, which programs started
    under Wine receive."""
    subprocess.run(["wine", "reg", command, r"HKCU\Environment", *arguments],
                   capture_output=True, timeout=WINE_TIMEOUT, check=True)


class WindowsGameFolder(GameFolder):
    """A temporary folder holding the Windows launcher and its engine."""

    launcher_name = "Vorthane Launcher.exe"

    def __init__(self, folder_name=None):
        super().__init__(prefix="vorthane-wine-e2e-", folder_name=folder_name)
        shutil.copytree(LAUNCHER_FOLDER, self.path, dirs_exist_ok=True)

    def add_engine(self, name="vor.exe"):
        shutil.copy(RECORDER, self.path / name)

    def recorded_command_line(self, timeout=WINE_TIMEOUT) -> bytes:
        return self.wait_for_file("recorded-command-line", timeout).read_bytes()

    def recorded_list(self, name) -> list:
        """A record of the engine's, written before its command line, as texts."""
        return (self.path / name).read_bytes().decode("utf-16-le").split("\0")[:-1]


class WineLauncher(Launcher):
    """One run of the Windows launcher under Wine, started from another folder
    than its own. Windows are found by name alone: under Wine the process that
    owns them is not the one started here, and one launcher runs at a time."""

    def __init__(self, x_server, game, arguments=(), environment_changes=None):
        # A locale this machine has: under one it lacks, Wine mangles every
        # file name beyond ASCII.
        environment = dict(os.environ, DISPLAY=x_server.display, LC_ALL="C.UTF-8",
                           **(environment_changes or {}))
        environment.setdefault("WINEDEBUG", "-all")
        self.display = x_server.display
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["wine", str(game.launcher), *arguments], cwd="/",
                                        env=environment, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)

    window_timeout = WINE_TIMEOUT

    def main_window(self):
        # Wine gives X no minimum size of a resizable window, so the sizing
        # pass cannot be seen from here; the cases under Wine only press keys,
        # which do not depend on it.
        return self.window("^Vorthane$")

    def window_search(self):
        # Wine writes a title's letters beyond ASCII only into the UTF-8 name,
        # which getwindowname reads and "search --name" does not: every
        # window is taken, and its name compared.
        return ["--name", "."]

    def wait_for_exit(self, timeout=WINE_TIMEOUT):
        return self.process.wait(timeout=timeout)

    def clipboard(self):
        """The text on the clipboard, which Wine shares with the X server."""
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              env=dict(os.environ, DISPLAY=self.display), timeout=DEFAULT_TIMEOUT,
                              check=True).stdout.decode("utf-8", "replace")


class WindowsLauncherTest(unittest.TestCase):

    x_server = None

    @classmethod
    def setUpClass(cls):
        cls.x_server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.x_server.stop()

    def setUp(self):
        self.game = WindowsGameFolder()
        self.addCleanup(self.game.cleanup)

    def start(self, *arguments, environment_changes=None):
        launcher = WineLauncher(self.x_server, self.game, arguments, environment_changes)
        self.addCleanup(launcher.stop)
        return launcher

    def play(self, *arguments):
        """Presses "Play" with the keyboard and returns the engine's command line."""
        launcher = self.start(*arguments)
        try:
            launcher.press_play()
            self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        finally:
            launcher.stop()  # so that no window of it is left for the next case
        return self.game.recorded_command_line()

    def assert_command_line(self, recorded: bytes, expected: str):
        self.assertEqual(recorded, expected.encode("utf-16-le"), recorded.decode("utf-16-le"))

    def test_command_lines(self):
        """Each game folder's settings and files against the exact command line."""
        gameinfo_quoted = b'load = "maps one.pk3", "music.pk3"\n'
        gameinfo_plain = b"load = two.pk3, three.pk3\n"
        cases = [
            ("defaults", {}, {}, [],
             "vor.exe -iwad vor.ipk3 +set vor_devcomswitch 0"),
            ("one addon whose name has a space",
             {"vor-launcher.ini": b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                  b"addonTitle=Dark Tide\r\naddonFileName=dark tide.vor\r\n"},
             {}, [],
             'vor.exe -iwad vor.ipk3 -file "dark tide.vor" +set vor_devcomswitch 0'),
            ("two addons, load lists quoted and unquoted",
             {"vor-launcher.ini": b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                  b"addonTitle=\"Q\", \"P\"\r\n"
                                  b"addonFileName=quoted.vor:plain.vor\r\n"},
             {"quoted.vor": {"gameinfo.txt": gameinfo_quoted},
              "plain.vor": {"gameinfo.txt": gameinfo_plain}}, [],
             'vor.exe -iwad vor.ipk3 -file "maps one.pk3" "music.pk3" two.pk3 three.pk3'
             " +set vor_devcomswitch 0"),
            ("an empty load value",
             {"vor-launcher.ini": b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                  b"addonTitle=\"E\", \"P\"\r\n"
                                  b"addonFileName=empty.vor:plain.vor\r\n"},
             {"empty.vor": {"gameinfo.txt": b"load =\n"},
              "plain.vor": {"gameinfo.txt": gameinfo_plain}}, [],
             "vor.exe -iwad vor.ipk3 -file  two.pk3 three.pk3 +set vor_devcomswitch 0"),
            ("a pass-through argument with a space", {}, {}, ["+map", "e1 m1", "-nosound"],
             'vor.exe -iwad vor.ipk3 +set vor_devcomswitch 0 +map "e1 m1" -nosound'),
        ]
        for name, files, archives, arguments, expected in cases:
            with self.subTest(name):
                self.game = WindowsGameFolder()
                self.addCleanup(self.game.cleanup)
                self.game.add_engine()
                for file, content in files.items():
                    self.game.write(file, content)
                for archive, members in archives.items():
                    self.game.write_zip(archive, members)
                self.assert_command_line(self.play(*arguments), expected)

    def test_the_command_script_is_started_instead(self):
        # The script passes its name as started (%0) and the rest of its
        # command line (%*) on to the recorder.
        self.game.add_engine()
        self.game.write("vor.cmd", b"@vor.exe %0 %*\r\n")
        recorded = self.play("+map", "e1 m1")
        self.assert_command_line(recorded, "vor.exe " + command_line(
            "vor.cmd", DEFAULT_PARAMETERS + ["+map", "e1 m1"]))
        self.assert_command_line(
            recorded, 'vor.exe vor.cmd -iwad vor.ipk3 +set vor_devcomswitch 0 +map "e1 m1"')

    def apply_the_stored_load_order_and_play(self):
        """Opens the load-order dialog, applies it as it opened, presses
        "Play" and returns the engine's command line."""
        launcher = self.start()
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        dialog = launcher.window("^Vorthane: select multiple addons$")
        launcher.press(dialog, "Tab", "Tab", "space")  # from the available list to "Apply"
        deadline = time.monotonic() + WINE_TIMEOUT
        while launcher.find_window("^Vorthane: select multiple addons$") is not None:
            self.assertLess(time.monotonic(), deadline, "the dialog stays")
            time.sleep(0.1)
        launcher.press(window, "shift+Tab", "shift+Tab", "shift+Tab", "space")  # "Play"
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        return self.game.recorded_command_line()

    def test_a_controller_alone_goes_from_start_to_play(self):
        """SDL's virtual controller in the Windows launcher, fed through a file
        that grows (Windows has no named pipe of that kind): Scan, a tile, the
        load-order dialog, Play, as on Linux."""
        self.game.add_engine()
        write_two_addons(self.game)
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        pad = ControllerFeed(Path(folder.name) / "pad", pipe=False)
        self.addCleanup(pad.close)
        launcher = self.start(environment_changes={
            "VORTHANE_VIRTUAL_CONTROLLER": "Z:" + str(pad.path).replace("/", "\\")})
        try:
            launcher.main_window()
            time.sleep(1.0)
            play_the_route(pad, launcher, pause=0.6)
            self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        finally:
            launcher.stop()
        self.assert_command_line(self.game.recorded_command_line(),
                                 " ".join(["vor.exe", *ROUTE_PARAMETERS]))

    def test_stored_names_find_their_addons_in_any_letter_case(self):
        """Windows opens a.vor and b.vor for a stored "A.VOR:B.vor": so does
        the load-order dialog, whose Apply keeps both addons, as stored, under
        the titles of the files themselves."""
        self.game.add_engine()
        self.game.write_zip("a.vor", {"gameinfo.txt": b"load = a.pk3\n"})
        self.game.write_zip("b.vor", {"gameinfo.txt": b"load = b.pk3\n"})
        self.game.write("vor-launcher.ini", b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                            b"addonTitle=x\r\naddonFileName=A.VOR:B.vor\r\n")
        self.assert_command_line(
            self.apply_the_stored_load_order_and_play(),
            "vor.exe -iwad vor.ipk3 -file a.pk3 b.pk3 +set vor_devcomswitch 0")
        self.assertEqual(self.game.read("vor-launcher.ini"),
                         b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                         b"addonTitle=\"a.vor\", \"b.vor\"\r\naddonFileName=A.VOR:B.vor\r\n"
                         b"DevCommentary=0\r\nDisplacementTextures=0\r\n")

    def test_names_beyond_ascii(self):
        """A game folder and addons named in German and Greek: the dialog
        finds the addons, the launcher reads their load lists, and the engine
        gets those lists as written."""
        self.game = WindowsGameFolder(folder_name="Spielmappe für Ärger")
        self.addCleanup(self.game.cleanup)
        self.game.add_engine()
        self.game.write_zip("Λόγος.vor", {"addoninfo.txt": "title=Λόγος\n",
                                          "gameinfo.txt": "load = λόγος.pk3\n"})
        self.game.write_zip("Übermut.vor", {"gameinfo.txt": "load = über mut.pk3\n"})
        self.game.write("vor-launcher.ini",
                        "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=x\r\n"
                        "addonFileName=Λόγος.vor:Übermut.vor\r\n".encode())
        self.assert_command_line(
            self.apply_the_stored_load_order_and_play(),
            'vor.exe -iwad vor.ipk3 -file λόγος.pk3 "über mut.pk3" +set vor_devcomswitch 0')
        self.assertEqual(self.game.read("vor-launcher.ini"),
                         "[Launcher]\r\nLaunchWithAddon=1\r\n"
                         "addonTitle=\"Λόγος\", \"Übermut.vor\"\r\n"
                         "addonFileName=Λόγος.vor:Übermut.vor\r\n"
                         "DevCommentary=0\r\nDisplacementTextures=0\r\n".encode())

    def error_dialog_text(self, launcher):
        """The text of the error dialog now shown, which is then closed; the
        launcher stays."""
        dialog = launcher.window("^Vorthane Launcher$")
        # Ctrl+C copies a message box's text on Windows.
        launcher.press(dialog, "ctrl+c")
        time.sleep(0.5)
        text = launcher.clipboard()
        launcher.press(dialog, "Return")
        deadline = time.monotonic() + WINE_TIMEOUT
        while launcher.find_window("^Vorthane Launcher$") is not None:
            self.assertLess(time.monotonic(), deadline, "the error dialog stays")
            time.sleep(0.1)
        launcher.main_window()
        self.assertTrue(launcher.is_running())
        return text

    def test_missing_engine_shows_the_system_error_code(self):
        launcher = self.start()
        launcher.press_play()
        text = self.error_dialog_text(launcher)
        self.assertIn("vor.exe: the game could not be started: ", text)
        self.assertIn("(error 2)", text)

    def test_each_parameter_comes_back_from_the_system_splitting(self):
        """Each "load" entry is one file; pass-through values with a blank and
        a backslash at the end, with a double quote, with a tab come back."""
        self.game.add_engine()
        self.game.write("vor-launcher.ini", b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                            b"addonTitle=\"P\", \"Q\"\r\n"
                                            b"addonFileName=plain.vor:quoted.vor\r\n")
        self.game.write_zip("plain.vor", {"gameinfo.txt": b"load = two.pk3, three.pk3\n"})
        self.game.write_zip("quoted.vor", {"gameinfo.txt": b'load = "maps one.pk3", "x.pk3"\n'})
        passed = ["+set", "savedir", "D:\\My Saves\\", "+set", "name", 'say "hi"', "a\tb",
                  'C:\\"quoted\\"\\', "50% & more"]
        recorded = self.play(*passed)
        self.assertEqual(self.game.recorded_list("recorded-arguments"),
                         ["vor.exe", "-iwad", "vor.ipk3", "-file", "two.pk3", "three.pk3",
                          "maps one.pk3", "x.pk3", "+set", "vor_devcomswitch", "0"] + passed)
        self.assert_command_line(
            recorded,
            'vor.exe -iwad vor.ipk3 -file two.pk3 three.pk3 "maps one.pk3" "x.pk3"'
            ' +set vor_devcomswitch 0 +set savedir "D:\\My Saves\\\\" +set name "say \\"hi\\""'
            ' "a\tb" C:\\\\\\"quoted\\\\\\"\\ "50% & more"')

    def test_the_game_gets_the_environment_the_launcher_received(self):
        # The launcher switches the toolkit's regular expression compiler off
        # for itself alone. Wine passes on no Unix variable named QT_*: the
        # launcher receives it from the prefix's user environment.
        for received in (None, "1"):
            with self.subTest(received=received):
                self.game = WindowsGameFolder()
                self.addCleanup(self.game.cleanup)
                self.game.add_engine()
                variable = ["/v", "QT_ENABLE_REGEXP_JIT", "/f"]
                if received is not None:
                    wine_registry("add", *variable, "/t", "REG_SZ", "/d", received)
                try:
                    self.play()
                finally:
                    if received is not None:
                        wine_registry("delete", *variable)
                environment = self.game.recorded_list("recorded-environment")
                switch = [e for e in environment if e.upper().startswith("QT_ENABLE_REGEXP_JIT=")]
                self.assertEqual(switch,
                                 [] if received is None else [f"QT_ENABLE_REGEXP_JIT={received}"])

    def test_an_engine_named_as_a_script_runs_nothing_from_an_addon_name(self):
        """Windows starts run.bat through its command interpreter, which would
        run "pwn" from the addon's name: nothing starts, the error dialog
        says why, and the settings are saved as for any failed start."""
        self.game.add_engine()
        self.game.patch_name(ENGINE_FIELD, b"run.bat")
        self.game.write("run.bat", b"@vor.exe %*\r\n")
        self.game.write("pwn.bat", b"@echo pwned>pwned\r\n")
        self.game.write("vor-launcher.ini", b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                            b"addonTitle=Pwn\r\naddonFileName=x&pwn&.vor\r\n")
        launcher = self.start()
        launcher.press_play()
        text = self.error_dialog_text(launcher)
        self.assertIn("run.bat: the game was not started: ", text)
        self.assertIn('"x&pwn&.vor"', text)
        self.assertIn("DevCommentary=", (self.game.path / "vor-launcher.ini").read_text())
        launcher.press(launcher.main_window(), "ctrl+shift+c")
        text = self.error_dialog_text(launcher)
        self.assertIn("The command line was not copied: ", text)
        self.assertIn("x&pwn&.vor", text)
        time.sleep(2)
        self.assertFalse((self.game.path / "pwned").exists())
        self.assertFalse((self.game.path / "recorded-command-line").exists())

    def test_the_copied_line_starts_exactly_what_play_starts(self):
        """Pasted into the command prompt, the copied line of an addon named
        x&pwn&.vor starts the engine with Play's command line, and not pwn."""
        self.game.add_engine()
        self.game.write("pwn.bat", b"@echo pwned>pwned\r\n")
        self.game.write("vor-launcher.ini", b"[Launcher]\r\nLaunchWithAddon=1\r\n"
                                            b"addonTitle=Pwn\r\naddonFileName=x&pwn&.vor\r\n")
        arguments = ["+set", "name", "(1)!|<2>", "50% off^"]
        launcher = self.start(*arguments)
        launcher.press(launcher.main_window(), "ctrl+shift+c")
        time.sleep(0.5)
        pasted = launcher.clipboard()
        launcher.stop()
        self.assertIn("x^&pwn^&.vor", pasted)
        # Typed into the command prompt, line by line, from another folder.
        shell = subprocess.run(["wine", "cmd"], input=(pasted + "\r\nexit\r\n").encode(),
                               cwd="/", capture_output=True, timeout=WINE_TIMEOUT,
                               env=dict(os.environ, DISPLAY=self.x_server.display))
        pasted_start = self.game.recorded_command_line()
        (self.game.path / "recorded-command-line").unlink()
        self.assertFalse((self.game.path / "pwned").exists(), shell.stdout)
        launcher = self.start(*arguments)
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        self.assert_command_line(pasted_start,
                                 self.game.recorded_command_line().decode("utf-16-le"))
        self.assertEqual(self.game.recorded_list("recorded-arguments"),
                         ["vor.exe", "-iwad", "vor.ipk3", "-file", "x&pwn&.vor",
                          "+set", "vor_devcomswitch", "0"] + arguments)

    def test_a_german_player_answers_the_toolkits_own_buttons_in_german(self):
        """Qt's translation ships in the game folder and loads for the
        launcher's language: the replace question of a drop offers "&Ja" and
        "&Nein", and German's access key answers it."""
        self.game.write_zip("maps.vor", {"addoninfo.txt": "title=Old maps\n"})
        downloads = tempfile.TemporaryDirectory(prefix="vorthane-downloads-")
        self.addCleanup(downloads.cleanup)
        dropped = Path(downloads.name) / "maps.vor"
        with zipfile.ZipFile(dropped, "w") as archive:
            archive.writestr("addoninfo.txt", "title=New maps\n")
        launcher = self.start("-launcher_lang", "de")
        # Dragged from an X program: Wine hands the drop to the window as Windows would.
        self.addCleanup(launcher.drop_files(launcher.main_window(), dropped).kill)
        question = launcher.window("^Vorthane Launcher$")
        deadline = time.monotonic() + WINE_TIMEOUT
        text = ""
        while "Ersetzen?" not in text:
            self.assertLess(time.monotonic(), deadline, f"no question copied: {text!r}")
            launcher.press(question, "ctrl+c")  # a message box copies its text and buttons
            time.sleep(0.3)
            text = launcher.clipboard()
        self.assertIn("Der Spielordner enthält bereits maps.vor. Ersetzen?", text)
        self.assertIn("&Ja   &Nein", text)
        launcher.press(question, "alt+j")
        while self.game.read("maps.vor") != dropped.read_bytes():
            self.assertLess(time.monotonic(), deadline, "the addon was not replaced")
            time.sleep(0.1)


if __name__ == "__main__":
    unittest.main()
