"""The base of the end-to-end test cases on X or Wayland."""

import unittest

from .displays import start_display_server
from .game_folder import InstalledGameFolder
from .launchers import DrivenLauncher, Launcher
from .settings import DISPLAY_SERVER


class LauncherTestCase(unittest.TestCase):
    """Each test gets a fresh game folder; the display server is shared by the module."""

    display_server = None
    demo_folder = False  # whether the folder starts as the demo game folder

    @classmethod
    def setUpClass(cls):
        cls.display_server = start_display_server()

    @classmethod
    def tearDownClass(cls):
        cls.display_server.stop()

    def setUp(self):
        self.game = InstalledGameFolder(demo=self.demo_folder)
        self.addCleanup(self.game.cleanup)

    def start(self, *arguments, game=None, environment_changes=None, unprivileged=False):
        """A launcher of the game folder; with `unprivileged`, run as a user
        whom file permissions bind, for whom the folder is opened."""
        game = game or self.game
        if unprivileged:
            game.open_to_everyone()
        kind = DrivenLauncher if DISPLAY_SERVER == "wayland" else Launcher
        launcher = kind(self.display_server, game, arguments, environment_changes, unprivileged)
        self.addCleanup(launcher.stop)
        return launcher
