#!/usr/bin/env bash
# Builds, once, a shared SDL2 (SDL2.dll) for 64-bit Windows with MinGW-w64 from
# Debian's own libsdl2 source package (the version of the installed
# libsdl2-dev), for the launcher's game controllers. Prints its install prefix
# as the last line of stdout:
#   sdl2_prefix=$(scripts/windows/build-sdl2.sh | tail -n1)
# Progress goes to stderr, compiler output to build-sdl2.log in the cache dir.
set -Eeuo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=debian-source.sh
source "$repo_root/scripts/windows/debian-source.sh"
cache_dir=${VORTHANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vorthane}

log() { printf 'build-sdl2: %s\n' "$*" >&2; }

ensure_debian_packages mingw-w64 libsdl2-dev cmake ninja-build dpkg-dev xz-utils

cached_build_paths sdl2 libsdl2-dev

# The launcher uses only the joystick and game-controller subsystems (with
# the event loop they need); audio, rendering and the graphics APIs are left
# out, the video subsystem stays in the library unused.
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DSDL_SHARED=ON
    -DSDL_STATIC=OFF
    -DSDL_TEST=OFF
    -DSDL2_DISABLE_SDL2MAIN=ON
    -DSDL_AUDIO=OFF
    -DSDL_RENDER=OFF
    -DSDL_OPENGL=OFF
    -DSDL_OPENGLES=OFF
    -DSDL_VULKAN=OFF
)
build_id="$deb_version ${configure_options[*]}"

if cached_build_is_complete sdl2 "$build_id"; then
    echo "$prefix"
    exit 0
fi
log "building SDL2 $upstream_version for Windows into $prefix (log: $log_file)"
rm -rf "$work_dir" "$prefix"
mkdir -p "$work_dir"
fetch_debian_source libsdl2 "$deb_version" "$work_dir/downloads" "$work_dir/apt" "$log_file"
dpkg-source --no-copy -x "$work_dir/downloads/libsdl2_${deb_version#*:}.dsc" "$work_dir/src" \
    >>"$log_file" 2>&1
# Other builds share this machine and keep priority.
nice -n 19 cmake -S "$work_dir/src" -B "$work_dir/build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${configure_options[@]}" >>"$log_file" 2>&1
nice -n 19 cmake --build "$work_dir/build" --parallel "$(nproc)" >>"$log_file" 2>&1
nice -n 19 cmake --install "$work_dir/build" >>"$log_file" 2>&1
if [ ! -f "$prefix/bin/SDL2.dll" ]; then
    log "install lacks bin/SDL2.dll"
    false
fi
# The stamp is written last: its presence means the install is complete.
echo "$build_id" >"$stamp"
rm -rf "$work_dir"
rmdir "$cache_dir/work" 2>/dev/null || true
echo "$prefix"
