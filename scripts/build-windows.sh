#!/usr/bin/env bash
# Cross-builds the launcher for 64-bit Windows and lays out a Windows game
# folder with everything the launcher needs beside it, and a .zip of it:
#   dist/windows/Vorthane Launcher/
#   dist/windows/Vorthane-Launcher-<version>-windows-x64.zip
# Qt, SDL2 and libzip (for the tests) are built once from Debian's source
# packages and cached (scripts/windows/build-qt.sh, build-sdl2.sh,
# build-libzip.sh); nothing comes from
# outside Debian's archive. The build itself goes to build-windows/ (presets
# "windows-host" and "windows").
set -Eeuo pipefail
cd "$(dirname "$0")/.."
repo_root=$(pwd)
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh
# shellcheck source=windows/environment.sh
source scripts/windows/environment.sh

log() { printf 'build-windows: %s\n' "$*" >&2; }

log "Qt for Windows: $qt_prefix"
log "libzip for Windows: $libzip_prefix"
log "SDL2 for Windows: $sdl2_prefix"

# The artwork is drawn while building, by a program of this machine.
configure_preset windows-host >&2
build_preset windows-host >&2

configure_preset windows -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$libzip_prefix;$sdl2_prefix" \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$libzip_prefix;$sdl2_prefix" >&2
build_preset windows >&2

# The game folder: the launcher, the DLLs it imports (found from the import
# tables, recursively), the plugins Qt loads at run time, SDL (which the
# launcher loads at run time, for the game controllers), the catalogues and
# Qt's translations.
dist_root=dist/windows
folder="$dist_root/Vorthane Launcher"
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/imageformats" "$folder/language"
cp "$target_dir/src/app/Vorthane Launcher.exe" "$folder/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
# PNG is built into Qt's GUI library; JPEG is a plugin.
cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$folder/imageformats/"
cp "$sdl2_prefix/bin/SDL2.dll" "$folder/"
cp language/*.po "$folder/language/"
# Qt's own translations, laid out by the build under the catalogues' codes.
cp "$target_dir"/language/qtbase_*.qm "$folder/language/"

dll_folders=(
    "$qt_prefix/bin"
    "$sdl2_prefix/bin"
    "$runtime_folder"
    "/usr/$triple/lib"
    "/usr/$triple/bin"
)
declare -A copied=()
imports_of() {
    "$triple-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}
add_imports() {
    local dll found folder_candidate
    while read -r dll; do
        [ -n "$dll" ] || continue
        local key=${dll,,}
        [ -z "${copied[$key]:-}" ] || continue
        found=""
        for folder_candidate in "${dll_folders[@]}"; do
            if [ -f "$folder_candidate/$dll" ]; then
                found="$folder_candidate/$dll"
                break
            fi
        done
        # Not ours to ship: a DLL of Windows itself.
        [ -n "$found" ] || { copied[$key]=system; continue; }
        copied[$key]=$found
        cp "$found" "$folder/"
        add_imports "$found"
    done < <(imports_of "$1")
}
while IFS= read -r -d '' binary; do
    add_imports "$binary"
done < <(find "$folder" -name '*.exe' -print0 -o -name '*.dll' -print0)

shipped=$(for key in "${!copied[@]}"; do [ "${copied[$key]}" = system ] || basename "${copied[$key]}"; done | sort)
log "DLLs found from the import tables: $(echo "$shipped" | tr '\n' ' ')"
# Loaded at run time, SDL is in no import table: the launcher must not
# depend on it to start.
if grep -qx 'SDL2.dll' <<<"$shipped"; then
    log "SDL2.dll is among the imports; the launcher would load it before its window"
    exit 1
fi

version=$(project_version "$target_dir")
archive="$dist_root/Vorthane-Launcher-$version-windows-x64.zip"
rm -f "$archive"
(cd "$dist_root" && zip -qr -X "$(basename "$archive")" "Vorthane Launcher")
log "game folder: $folder"
log "archive: $archive ($(du -h "$archive" | cut -f1))"
echo "$repo_root/$folder"
