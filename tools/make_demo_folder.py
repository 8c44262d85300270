#!/usr/bin/env python3
"""Lays out a small but complete demo game folder for the launcher.

Usage: make_demo_folder.py <folder>

The folder gets the engine's detail preset files, the displacement texture
archive and a stand-in engine that shows the command line it was given. The
launcher itself is installed into the folder by `cmake --install`.
"""

import stat
import sys
import zipfile
from pathlib import Path

DETAIL_PRESETS = ["default", "verylow", "low", "normal", "high", "veryhigh"]

STAND_IN_ENGINE = """#!/bin/sh
# Stand-in for the game engine: shows the command line the launcher gave it.
{
    echo "The Vorthane engine was started in $(pwd) with $# arguments:"
    for argument in "$@"; do
        printf '  [%s]\\n' "$argument"
    done
} > engine-command-line.txt
cat engine-command-line.txt
if [ -n "${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
    xmessage -center -title "Vorthane engine (stand-in)" -file engine-command-line.txt &
fi
"""


def write_detail_presets(folder: Path) -> None:
    presets = folder / "launcher-resource"
    presets.mkdir(parents=True, exist_ok=True)
    for name in DETAIL_PRESETS:
        (presets / f"detail-{name}.cfg").write_text(
            f"// Vorthane detail preset: {name}\nset r_detailpreset \"{name}\"\n", encoding="utf-8")


def write_displacement_textures(folder: Path) -> None:
    with zipfile.ZipFile(folder / "vor_dt.pk3", "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("textures/readme.txt", "Displacement textures of the demo game.\n")


def write_stand_in_engine(folder: Path) -> None:
    engine = folder / "vor.exe"
    engine.write_text(STAND_IN_ENGINE, encoding="utf-8")
    engine.chmod(engine.stat().st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    write_detail_presets(folder)
    write_displacement_textures(folder)
    write_stand_in_engine(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
