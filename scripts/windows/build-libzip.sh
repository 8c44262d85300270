#!/usr/bin/env bash
# Builds, once, a static libzip for 64-bit Windows with MinGW-w64 from Debian's
# own libzip source package (the version of the installed libzip-dev), for the
# Windows tests, which write their fixture archives with libzip as the Linux
# tests do. Prints its install prefix as the last line of stdout.
set -Eeuo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=debian-source.sh
source "$repo_root/scripts/windows/debian-source.sh"
cache_dir=${VORTHANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vorthane}

log() { printf 'build-libzip: %s\n' "$*" >&2; }

ensure_debian_packages mingw-w64 libz-mingw-w64-dev libzip-dev cmake ninja-build dpkg-dev

cached_build_paths libzip libzip-dev

configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_TOOLS=OFF
    -DBUILD_REGRESS=OFF
    -DBUILD_EXAMPLES=OFF
    -DBUILD_DOC=OFF
    -DENABLE_BZIP2=OFF
    -DENABLE_LZMA=OFF
    -DENABLE_COMMONCRYPTO=OFF
    -DENABLE_GNUTLS=OFF
    -DENABLE_MBEDTLS=OFF
    -DENABLE_OPENSSL=OFF
    -DENABLE_WINDOWS_CRYPTO=OFF
)
build_id="$deb_version ${configure_options[*]}"
if cached_build_is_complete libzip "$build_id"; then
    echo "$prefix"
    exit 0
fi
log "building libzip $upstream_version for Windows into $prefix (log: $log_file)"
rm -rf "$work_dir" "$prefix"
mkdir -p "$work_dir"
fetch_debian_source libzip "$deb_version" "$work_dir/downloads" "$work_dir/apt" "$log_file"
dpkg-source --no-copy -x "$work_dir/downloads/libzip_${deb_version#*:}.dsc" "$work_dir/src" \
    >>"$log_file" 2>&1
cmake -S "$work_dir/src" -B "$work_dir/build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${configure_options[@]}" >>"$log_file" 2>&1
cmake --build "$work_dir/build" --parallel "$(nproc)" >>"$log_file" 2>&1
cmake --install "$work_dir/build" >>"$log_file" 2>&1
echo "$build_id" >"$stamp"
rm -rf "$work_dir"
rmdir "$cache_dir/work" 2>/dev/null || true
echo "$prefix"
