#!/usr/bin/env bash
# Cross-builds the launcher for 64-bit Windows and lays out a Windows game
# folder with everything the launcher needs beside it, and a .zip of it:
#   dist/windows/Vorthane Launcher/
#   dist/windows/Vorthane-Launcher-<version>-windows-x64.zip
# Qt and libzip (for the tests) are built once from Debian's source packages
# and cached (scripts/windows/build-qt.sh, build-libzip.sh); nothing comes from
# outside Debian's archive. The build itself goes to build-windows/.
# VORTHANE_WERROR=ON (CI sets it) turns warnings into errors.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
repo_root=$(pwd)
# shellcheck source=windows/debian-source.sh
source scripts/windows/debian-source.sh

log() { printf 'build-windows: %s\n' "$*" >&2; }

triple=x86_64-w64-mingw32
ensure_debian_packages mingw-w64 libz-mingw-w64-dev binutils-mingw-w64-x86-64 cmake ninja-build \
    googletest qt6-base-dev qt6-base-dev-tools libzip-dev libgtest-dev pkg-config zip python3

qt_prefix=$(scripts/windows/build-qt.sh | tail -n1)
libzip_prefix=$(scripts/windows/build-libzip.sh | tail -n1)
log "Qt for Windows: $qt_prefix"
log "libzip for Windows: $libzip_prefix"

# The artwork is drawn while building, by a program of this machine.
host_dir=build-windows/host
cmake -S . -B "$host_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVORTHANE_BENCHMARKS=OFF --log-level=WARNING >&2
cmake --build "$host_dir" --target generate_artwork --parallel "$(nproc)" >&2

target_dir=build-windows/target
cmake -S . -B "$target_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$libzip_prefix" \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$libzip_prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVORTHANE_HOST_ARTWORK_GENERATOR="$repo_root/$host_dir/tools/artwork/generate_artwork" \
    -DVORTHANE_WERROR="${VORTHANE_WERROR:-OFF}" \
    --log-level=WARNING >&2
cmake --build "$target_dir" --parallel "$(nproc)" >&2

# The game folder: the launcher, the DLLs it imports (found from the import
# tables, recursively), the plugins Qt loads at run time, the catalogues.
dist_root=dist/windows
folder="$dist_root/Vorthane Launcher"
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/imageformats" "$folder/language"
cp "$target_dir/src/app/Vorthane Launcher.exe" "$folder/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
# PNG is built into Qt's GUI library; JPEG is a plugin.
cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$folder/imageformats/"
cp language/*.po "$folder/language/"

dll_folders=(
    "$qt_prefix/bin"
    "$(dirname "$("$triple-g++-posix" -print-libgcc-file-name)")"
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

version=$(sed -n 's/^project(VorthaneLauncher VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
archive="$dist_root/Vorthane-Launcher-$version-windows-x64.zip"
rm -f "$archive"
(cd "$dist_root" && zip -qr -X "$(basename "$archive")" "Vorthane Launcher")
log "game folder: $folder"
log "archive: $archive ($(du -h "$archive" | cut -f1))"
echo "$repo_root/$folder"
