#!/usr/bin/env python3
"""Takes the README's screenshots from the real launcher under Xvfb.

Usage: take_screenshots.py <build folder> <output folder>

Each picture shows the launcher installed into a fresh demo game folder.
"""

import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPOSITORY / "tests" / "e2e"))

import launcher_harness  # noqa: E402  (the end-to-end tests' way of driving the launcher)


def capture(launcher, window, target: Path):
    subprocess.run(["import", "-window", window, str(target)], check=True,
                   env={"DISPLAY": launcher.display, "PATH": "/usr/bin:/bin"})
    print(f"wrote {target}")


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    launcher_harness.BUILD_DIR = Path(sys.argv[1]).resolve()
    output = Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)

    x_server = launcher_harness.XServer()
    try:
        game = launcher_harness.GameFolder()
        generator = launcher_harness.BUILD_DIR / "tools" / "artwork" / "generate_artwork"
        subprocess.run([sys.executable, str(REPOSITORY / "tools" / "make_demo_folder.py"),
                        str(game.path), str(generator)], check=True)
        launcher = launcher_harness.Launcher(x_server, game)
        window = launcher.main_window()
        time.sleep(1.0)
        capture(launcher, window, output / "launcher.png")
        launcher.stop()
        game.cleanup()
    finally:
        x_server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
