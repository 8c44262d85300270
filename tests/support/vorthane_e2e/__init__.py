"""End-to-end support: drives a launcher in a temporary game folder on a real
X server, on a headless Weston when LAUNCHER_DISPLAY_SERVER is "wayland", or
under Wine (tests/e2e, tests/e2e_windows, tests/bundle; the scripts and CTest
put tests/support on PYTHONPATH).

The engine of each game folder is a small program that records what it
receives, so that a test can compare the exact arguments or command line.

On X the tests press keys and click with xdotool. Wayland lets no client
send input to another, so there the game folder holds the launcher built with
a test driver (tests/e2e/test_driver.cpp), which takes the same keys and clicks
through a pipe and hands them to Qt as the platform would; tests that need an
X-only tool are skipped there.
"""

from .controller_feed import ROUTE_PARAMETERS, ControllerFeed, play_the_route, write_two_addons
from .displays import UnmappingWindowManager, WaylandCompositor, XServer, start_display_server
from .game_folder import DATA_FIELD, ENGINE_FIELD, GameFolder, InstalledGameFolder
from .launchers import DrivenLauncher, Launcher, end_window_owners, start_desktop_entry, wait_for_x_window
from .launcher_test_case import LauncherTestCase
from .settings import BUILD_DIR, DEFAULT_TIMEOUT, DISPLAY_SERVER, REPOSITORY

__all__ = [
    "BUILD_DIR", "ControllerFeed", "DATA_FIELD", "ROUTE_PARAMETERS", "DEFAULT_TIMEOUT", "DISPLAY_SERVER", "ENGINE_FIELD", "REPOSITORY",
    "DrivenLauncher", "GameFolder", "InstalledGameFolder", "Launcher", "LauncherTestCase",
    "UnmappingWindowManager", "WaylandCompositor", "XServer",
    "end_window_owners", "play_the_route", "start_desktop_entry", "start_display_server",
    "wait_for_x_window", "write_two_addons",
]
