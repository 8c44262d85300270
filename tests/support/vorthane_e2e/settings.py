"""Where the tests find the repository and the build, and the display server
they run on, as the environment gives them."""

import os
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[3]
BUILD_DIR = Path(os.environ.get("LAUNCHER_BUILD_DIR", REPOSITORY / "build"))
DISPLAY_SERVER = os.environ.get("LAUNCHER_DISPLAY_SERVER", "x")

# Generous: CI runs two test programs at once on two cores, beside disk-heavy tests.
DEFAULT_TIMEOUT = 60

# The user that tests needing file permissions to bind run the launcher as,
# also when they run as root ("nobody", as tests/support/unprivileged.h).
UNPRIVILEGED_USER = 65534


def unprivileged_process():
    """What subprocess.Popen needs to start a program as UNPRIVILEGED_USER
    with no other groups; nothing when the tests do not run as root."""
    if os.geteuid() != 0:
        return {}
    return {"user": UNPRIVILEGED_USER, "group": UNPRIVILEGED_USER, "extra_groups": []}
