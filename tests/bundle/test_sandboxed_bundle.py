"""The game-folder bundle of scripts/bundle.sh runs where the system has no Qt.

The bundled launcher runs inside a bubblewrap sandbox that sees the whole
system except the system's Qt: every Qt library and every system copy of a
library the bundle carries (ICU, the xcb pieces, ...) is an empty file there,
and Qt's plugin folder is empty.
"""

import json
import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from vorthane_e2e import (DEFAULT_TIMEOUT, REPOSITORY, ControllerFeed, GameFolder, Launcher, WaylandCompositor,
                          XServer, end_window_owners, start_desktop_entry, wait_for_x_window)

BUNDLE = Path(os.environ.get("LAUNCHER_BUNDLE_DIR",
                             REPOSITORY / "dist" / "linux" / "Vorthane Launcher"))
FIRST_SAVE = b"[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\nLaunchWithAddon=0\r\n"


def qt_path(name):
    return Path(subprocess.run(["qtpaths6", "--query", name], capture_output=True, text=True,
                               check=True).stdout.strip())


def bundled_elf_files():
    """The launcher and every library and plugin of the bundle."""
    files = [BUNDLE / "vorthane-launcher"]
    files += sorted(path for path in (BUNDLE / "lib").rglob("*.so*") if path.is_file())
    return files


def hidden_system_files():
    """The real files behind the system's Qt libraries and the system's copies
    of the bundle's other libraries, as the dynamic linker's cache lists them."""
    bundled = {path.name for path in (BUNDLE / "lib").glob("*.so*")}
    cache = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True, check=True).stdout
    hidden = set()
    for line in cache.splitlines()[1:]:
        name, _, path = line.strip().partition(" => ")
        soname = name.split(" ")[0]
        if soname.startswith("libQt6") or soname in bundled:
            hidden.add(os.path.realpath(path))
    # The Qt libraries that the cache may not list (development links, tools' libraries).
    for path in qt_path("QT_INSTALL_LIBS").glob("libQt6*.so*"):
        hidden.add(os.path.realpath(path))
    return sorted(hidden)


class Sandbox:
    """The command prefix of a bubblewrap sandbox without the system's Qt."""

    def __init__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="vorthane-sandbox-")
        self.empty_file = Path(self._folder.name) / "empty"
        self.empty_file.write_bytes(b"")
        self.hidden_files = hidden_system_files()
        self.hidden_folders = [str(qt_path("QT_INSTALL_PLUGINS"))]

    def command(self, info_fd=None):
        command = ["bwrap", "--dev-bind", "/", "/"]
        for path in self.hidden_files:
            command += ["--ro-bind", str(self.empty_file), path]
        for path in self.hidden_folders:
            command += ["--tmpfs", path]
        command += ["--die-with-parent"]
        if info_fd is not None:
            command += ["--info-fd", str(info_fd)]
        return command + ["--"]

    def run(self, *command):
        return subprocess.run(self.command() + list(command), capture_output=True, text=True,
                              timeout=DEFAULT_TIMEOUT)

    def cleanup(self):
        self._folder.cleanup()


class SandboxedLauncher(Launcher):
    """The bundled launcher started inside the sandbox; windows are found by
    the launcher's own process id, which bubblewrap reports."""

    sandbox = None

    def start_process(self, command, environment, pass_fds=()):
        info_read, info_write = os.pipe()
        process = subprocess.Popen(self.sandbox.command(info_write) + command, cwd="/",
                                   env=environment, stdout=subprocess.DEVNULL, stderr=self.errors,
                                   pass_fds=(*pass_fds, info_write))
        os.close(info_write)
        with os.fdopen(info_read) as info:
            text = info.read()
        if not text:
            raise AssertionError(f"the sandbox did not start:\n{self.error_output()}")
        return process, json.loads(text)["child-pid"]


class BundleGameFolder(GameFolder):
    """A temporary game folder, with a space and a letter beyond ASCII in its
    name, holding a copy of the bundle as a player unpacks it."""

    def __init__(self):
        super().__init__(prefix="vorthane-bundle-", folder_name="Vörthane Game")
        shutil.copytree(BUNDLE, self.path, symlinks=True, dirs_exist_ok=True)


class SandboxedBundleTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        if not (BUNDLE / "vorthane-launcher").exists():
            raise AssertionError(f"no bundle in {BUNDLE}: run scripts/bundle.sh")
        cls.sandbox = Sandbox()
        SandboxedLauncher.sandbox = cls.sandbox

    @classmethod
    def tearDownClass(cls):
        cls.sandbox.cleanup()

    def setUp(self):
        self.game = BundleGameFolder()
        self.addCleanup(self.game.cleanup)

    def test_the_sandbox_hides_the_system_qt(self):
        core = os.path.realpath(qt_path("QT_INSTALL_LIBS") / "libQt6Core.so.6")
        self.assertIn(core, self.sandbox.hidden_files)
        for name in ("libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6XcbQpa.so.6",
                     "libQt6WaylandClient.so.6", "libicudata.so.72"):
            self.assertTrue(any(Path(path).name.startswith(name) for path in self.sandbox.hidden_files),
                            name)
        plugins = self.sandbox.hidden_folders[0]
        seen = self.sandbox.run("sh", "-c", 'stat -L -c "%s" "$@"; ls -A "$0" | wc -l',
                                plugins, *self.sandbox.hidden_files)
        self.assertEqual(seen.returncode, 0, seen.stderr)
        sizes = seen.stdout.split()
        self.assertEqual(sizes, ["0"] * len(self.sandbox.hidden_files) + ["0"])
        # Outside the sandbox the system's Qt is there, so hiding it is what is tested.
        self.assertGreater(os.path.getsize(core), 1_000_000)

    def test_play_with_the_keyboard_starts_the_engine_with_the_exact_arguments(self):
        engine = self.game.add_recording_engine()
        x_server = XServer()
        self.addCleanup(x_server.stop)
        launcher = SandboxedLauncher(x_server, self.game, ["+map", "e1m1"])
        self.addCleanup(launcher.stop)
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        arguments, folder = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "vor.ipk3",
                                     "+set", "vor_devcomswitch", "0", "+map", "e1m1"])
        self.assertEqual(folder, str(self.game.path))
        self.assertEqual(self.game.read("vor-launcher.ini"), FIRST_SAVE)

    def test_a_controller_plays_through_the_bundled_sdl(self):
        # The system's SDL is hidden like the system's Qt: the bundle's serves.
        self.assertTrue(list((BUNDLE / "lib").glob("libSDL2-2.0.so*")), "no libSDL2 in lib/")
        self.assertTrue(any(Path(path).name.startswith("libSDL2-2.0.so")
                            for path in self.sandbox.hidden_files))
        engine = self.game.add_recording_engine()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        pad = ControllerFeed(Path(folder.name) / "pad", pipe=True)
        self.addCleanup(pad.close)
        x_server = XServer()
        self.addCleanup(x_server.stop)
        launcher = SandboxedLauncher(x_server, self.game, [],
                                     {"VORTHANE_VIRTUAL_CONTROLLER": str(pad.path)})
        self.addCleanup(launcher.stop)
        launcher.main_window()
        time.sleep(0.5)
        pad.tap("dpright")  # Exit has the focus now, but Start plays from anywhere
        pad.tap("start")
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "vor.ipk3",
                                     "+set", "vor_devcomswitch", "0"])

    def test_the_desktop_entry_starts_the_launcher_beside_it(self):
        entry = self.game.path / "vorthane-launcher.desktop"
        validation = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True,
                                    text=True)
        self.assertEqual((validation.returncode, validation.stdout + validation.stderr), (0, ""))
        values = dict(line.split("=", 1) for line in entry.read_text().splitlines()
                      if "=" in line and not line.startswith("#"))
        self.assertTrue((self.game.path / f"{values['Icon']}.png").is_file())

        engine = self.game.add_recording_engine()
        x_server = XServer()
        self.addCleanup(x_server.stop)
        environment = dict(os.environ, DISPLAY=x_server.display, LANG="C", LC_ALL="C")
        environment.pop("QT_QPA_PLATFORM", None)
        # Started from its file in a folder with a space in its name, as a desktop does.
        start_desktop_entry(entry, environment, self.sandbox.command())
        window = wait_for_x_window(x_server.display, "^Vorthane$")
        self.addCleanup(end_window_owners, x_server.display)
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "sleep", "0.5", "key", "space"],
                       env=environment, check=True, timeout=DEFAULT_TIMEOUT)
        arguments, folder = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "vor.ipk3",
                                     "+set", "vor_devcomswitch", "0"])
        self.assertEqual(folder, str(self.game.path))

    def test_a_patched_and_renamed_launcher_still_finds_its_libraries(self):
        # A distributor overwrites the engine's name in the executable and may
        # rename it; the libraries and plugins are found from its folder alone.
        field = b"vor.exe:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS"
        executable = self.game.launcher.read_bytes()
        self.assertEqual(executable.count(field + b"\0"), 1)
        name = b"ashen engine"
        executable = executable.replace(field, name + b":" + field[len(name) + 1:])
        self.game.launcher.unlink()
        self.game.launcher = self.game.path / "Play Vorthane"
        self.game.launcher.write_bytes(executable)
        self.game.launcher.chmod(0o755)
        engine = self.game.add_recording_engine("ashen engine")
        x_server = XServer()
        self.addCleanup(x_server.stop)
        launcher = SandboxedLauncher(x_server, self.game)
        self.addCleanup(launcher.stop)
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0, launcher.error_output())
        arguments, folder = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "vor.ipk3",
                                     "+set", "vor_devcomswitch", "0"])
        self.assertEqual(folder, str(self.game.path))

    def test_no_bundled_file_resolves_qt_outside_the_bundle(self):
        bundle = str(BUNDLE.resolve()) + "/"
        for elf in bundled_elf_files():
            with self.subTest(elf=str(elf.relative_to(BUNDLE))):
                # With the system's Qt present, even first on the library path
                # as a player's environment may have it, a missing or weaker
                # search path (RUNPATH) would show here.
                environment = dict(os.environ, LD_LIBRARY_PATH=str(qt_path("QT_INSTALL_LIBS")))
                resolved = self.resolved_libraries(subprocess.run(
                    ["ldd", str(elf)], env=environment, capture_output=True, text=True,
                    check=True).stdout)
                qt = {name: path for name, path in resolved.items() if name.startswith("libQt6")}
                for name, path in qt.items():
                    self.assertTrue(path.startswith(bundle), f"{name} => {path}")
                # Without it, nothing may be missing.
                sandboxed = self.sandbox.run("ldd", str(elf))
                self.assertEqual(sandboxed.returncode, 0, sandboxed.stdout + sandboxed.stderr)
                self.assertNotIn("not found", sandboxed.stdout)
                hidden = set(self.sandbox.hidden_files)
                for name, path in self.resolved_libraries(sandboxed.stdout).items():
                    self.assertNotIn(os.path.realpath(path), hidden, name)

    def test_qt_translations_lie_beside_the_catalogues(self):
        # Under the catalogues' codes; Qt calls its Brazilian Portuguese pt_BR.
        system = qt_path("QT_INSTALL_TRANSLATIONS")
        for code, qt_code in [("de", "de"), ("fr", "fr"), ("es", "es"), ("it", "it"),
                              ("pl", "pl"), ("pt", "pt_BR"), ("ru", "ru")]:
            with self.subTest(code=code):
                self.assertTrue((BUNDLE / "language" / f"Vorthane - Launcher.{code}.po").is_file())
                bundled = BUNDLE / "language" / f"qtbase_{code}.qm"
                shipped_by_qt = system / f"qtbase_{qt_code}.qm"
                self.assertEqual(bundled.read_bytes(), shipped_by_qt.read_bytes())

    def test_the_wayland_platform_comes_from_the_bundle(self):
        compositor = WaylandCompositor()
        self.addCleanup(compositor.stop)
        environment = dict(os.environ, LANG="C", LC_ALL="C", WAYLAND_DEBUG="client",
                           **compositor.client_environment())
        environment.pop("DISPLAY", None)
        process = subprocess.Popen(self.sandbox.command() + [str(self.game.launcher)], cwd="/",
                                   env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        self.addCleanup(process.stderr.close)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        # The client's side of the protocol: a titled window under the entry's
        # app id, and a picture attached to its surface.
        wanted = ['.set_title("Vorthane")', '.set_app_id("vorthane-launcher")', ".attach(wl_buffer@"]
        seen = self.read_until(process, wanted)
        for text in wanted:
            self.assertIn(text, seen)

    @staticmethod
    def read_until(process, texts):
        seen = ""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        descriptor = process.stderr.fileno()
        while not all(text in seen for text in texts) and time.monotonic() < deadline:
            ready, _, _ = select.select([descriptor], [], [], max(0, deadline - time.monotonic()))
            if not ready:
                break
            chunk = os.read(descriptor, 65536)
            if not chunk:
                break
            seen += chunk.decode(errors="replace")
        return seen

    @staticmethod
    def resolved_libraries(ldd_output):
        """Library name to the file the dynamic linker chose."""
        resolved = {}
        for line in ldd_output.splitlines():
            name, arrow, rest = line.strip().partition(" => ")
            if arrow and not rest.startswith("not found"):
                resolved[name] = rest.rsplit(" (", 1)[0]
        return resolved


if __name__ == "__main__":
    unittest.main()
