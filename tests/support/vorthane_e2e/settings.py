"""Where the tests find the repository and the build, and the display server
they run on, as the environment gives them."""

import os
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[3]
BUILD_DIR = Path(os.environ.get("LAUNCHER_BUILD_DIR", REPOSITORY / "build"))
DISPLAY_SERVER = os.environ.get("LAUNCHER_DISPLAY_SERVER", "x")

# Generous: CI runs two test programs at once on two cores, beside disk-heavy tests.
DEFAULT_TIMEOUT = 60
