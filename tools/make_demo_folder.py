#!/usr/bin/env python3
"""Lays out a small but complete demo game folder for the launcher.

Usage: make_demo_folder.py <folder> <generate_artwork executable>

The folder gets the game data archive with its menu definition, a handful of
addons (descriptors, game definitions, icons and preview pictures drawn by
the artwork generator), the engine's detail preset files, the displacement
texture archive and a stand-in engine that shows the command line it was
given. The launcher itself is installed into the folder by `cmake --install`.
"""

import os
import stat
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

DETAIL_PRESETS = ["default", "verylow", "low", "normal", "high", "veryhigh"]

MENU_DEFINITION = """// Vorthane menu definition (demo)
OptionValue "VorSkills"
{
    0, "Pilgrim"
    1, "Wanderer"
}

OptionString "VorLanguageOptions"
{
    "en", "English"
    "de", "Deutsch"
    "fr", "Fran\u00e7ais"
    "es", "Espa\u00f1ol"
    "it", "Italiano"
    "pl", "Polski"
    "pt", "Portugu\u00eas (Brasil)"
    "ru", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"
}
"""

# Each addon: its archive name, the members written as text, and the pictures
# drawn for it (member name, seed, width, height, caption).
ADDONS = [
    {
        "file": "ashen-crypts.vor",
        "texts": {
            "addoninfo.txt": (
                "// The Ashen Crypts: a full descriptor\n"
                "title = The Ashen Crypts\n"
                "credits = Mira Vell & the Lantern Guild\n"
                "creditsfull = Design: Mira Vell\\nMaps: Oren Tash, Ilse Marr\\n"
                "Music: the Lantern Guild\\nTesting: everyone who got lost below\n"
                "description = Seven crypts beneath the burnt cathedral, linked by a "
                "single story of a bell that rings for the dead.\n"
                "requirements = Vorthane 1.2 or newer\n"
                "previewimages = 3\n"),
            "gameinfo.txt": "iwad = vor.ipk3\nload = ashen-crypts/maps.pk3, ashen-crypts/music.pk3\n",
            "sounds/bell.ogg": "the crypts' bell",
            "textures/candle.png": "a candle",
        },
        "pictures": [("preview/icon.png", 11, 400, 300, "The Ashen Crypts"),
                     ("preview/1.jpg", 12, 1280, 720, "The bell tower"),
                     ("preview/2.jpg", 13, 1280, 720, "Seventh crypt"),
                     ("preview/3.jpg", 14, 1280, 720, "Ossuary gardens")],
    },
    {
        "file": "frostmarch.vor",
        "texts": {
            "addoninfo.txt": (
                "title = Frostmarch\n"
                "title_de = Frostmark\n"
                "title_fr = La Marche du givre\n"
                "credits = Jonne Alder\n"
                "description = A winter campaign across the northern passes.\n"
                "description_de = Ein Winterfeldzug \u00fcber die n\u00f6rdlichen P\u00e4sse.\n"
                "description_fr = Une campagne d'hiver \u00e0 travers les cols du nord.\n"
                "requirements = none\n"
                "requirements_de = keine\n"
                "requirements_fr = aucune\n"
                "previewimages = 2\n"),
            "gameinfo.txt": 'load = "frostmarch/snow maps.pk3", "frostmarch/sounds.pk3"\n',
        },
        "pictures": [("preview/1.jpg", 21, 1280, 720, "Frostmarch"),
                     ("preview/2.jpg", 22, 1280, 720, "The frozen gate")],
    },
    {
        "file": "lantern-bearer.vor",
        "texts": {
            "addoninfo.txt": (
                "title = The Lantern Bearer\n"
                "credits = K. Dusk\n"
                "description = A new hero class who carries light into the dark.\n"
                "requirements = The Ashen Crypts\n"),
            "gameinfo.txt": "load = lantern-bearer.pk3\n",
            # Its own bell and candle replace the crypts' ones.
            "sounds/bell.ogg": "the bearer's bell",
            "textures/candle.png": "a brighter candle",
        },
        "pictures": [("preview/icon.png", 31, 320, 320, "Lantern Bearer")],
    },
    {
        "file": "old-roads.vor",
        "texts": {"gameinfo.txt": "load = old-roads.pk3\n"},
        "pictures": [],
    },
    {
        "file": "skyforge.vor",
        "texts": {
            "addoninfo.txt": (
                "title = Skyforge\n"
                "credits = The Anvil Collective\n"
                "creditsfull = Forged by the Anvil Collective\\nwith thanks to the modding forums\n"
                "description = Floating foundries above the clouds, with new weapons "
                "to take back down.\n"
                "requirements = none\n"
                "previewimages = 1\n"),
            "gameinfo.txt": "load = skyforge.pk3, skyforge-weapons.pk3\n",
        },
        "pictures": [("preview/icon.png", 41, 400, 260, "Skyforge"),
                     ("preview/1.jpg", 42, 1280, 720, "Above the clouds")],
    },
]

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


def draw(generator: Path, seed: int, width: int, height: int, caption: str, target: Path):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run([str(generator), "--scene", str(seed), str(width), str(height), caption,
                    str(target)], check=True, env=environment, stderr=subprocess.DEVNULL)


def write_addons(folder: Path, generator: Path):
    with tempfile.TemporaryDirectory() as scratch:
        for addon in ADDONS:
            with zipfile.ZipFile(folder / addon["file"], "w", zipfile.ZIP_DEFLATED) as archive:
                for member, text in addon["texts"].items():
                    archive.writestr(member, text.encode("utf-8"))
                for member, seed, width, height, caption in addon["pictures"]:
                    picture = Path(scratch) / Path(member).name
                    draw(generator, seed, width, height, caption, picture)
                    archive.write(picture, member)


def write_data_archive(folder: Path):
    with zipfile.ZipFile(folder / "vor.ipk3", "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("menudef.txt", MENU_DEFINITION.encode("utf-8"))
        archive.writestr("maps/readme.txt", "The demo game has no maps.\n")


def write_detail_presets(folder: Path):
    presets = folder / "launcher-resource"
    presets.mkdir(parents=True, exist_ok=True)
    for name in DETAIL_PRESETS:
        (presets / f"detail-{name}.cfg").write_text(
            f"// Vorthane detail preset: {name}\nset r_detailpreset \"{name}\"\n", encoding="utf-8")


def write_displacement_textures(folder: Path):
    with zipfile.ZipFile(folder / "vor_dt.pk3", "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("textures/readme.txt", "Displacement textures of the demo game.\n")


def write_stand_in_engine(folder: Path):
    engine = folder / "vor.exe"
    engine.write_text(STAND_IN_ENGINE, encoding="utf-8")
    engine.chmod(engine.stat().st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = Path(sys.argv[1])
    generator = Path(sys.argv[2]).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    write_data_archive(folder)
    write_addons(folder, generator)
    write_detail_presets(folder)
    write_displacement_textures(folder)
    write_stand_in_engine(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
