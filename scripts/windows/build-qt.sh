#!/usr/bin/env bash
# Builds, once, a minimal shared Qt for 64-bit Windows with MinGW-w64 from
# Debian's own qt6-base source package, and prints its install prefix as the
# last line of stdout:
#   qt_prefix=$(scripts/windows/build-qt.sh | tail -n1)
# Progress goes to stderr, compiler output to build-qt.log in the cache dir.
set -Eeuo pipefail

# One compound command: bash parses it whole before running, so an edit of this
# file during the hour-long build cannot change what the running copy does.
{
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
toolchain_src="$repo_root/cmake/mingw-w64-x86_64.cmake"
cache_dir=${VORTHANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vorthane}

log() { printf 'build-qt: %s\n' "$*" >&2; }

# shellcheck source=debian-source.sh
source "$repo_root/scripts/windows/debian-source.sh"

# qt6-base-dev(-tools) supply the host moc/rcc/uic: a cross-built Qt cannot
# run its own tools, and they must be the same Qt version.
ensure_debian_packages mingw-w64 cmake ninja-build dpkg-dev xz-utils \
    qt6-base-dev qt6-base-dev-tools perl python3

# The target Qt must match the host tools' version, so build exactly the
# source version of the installed qt6-base-dev.
deb_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream_version=${deb_version#*:}
upstream_version=${upstream_version%-*}   # 6.4.2+dfsg
qt_version=${upstream_version%%[+~]*}     # 6.4.2

prefix="$cache_dir/qt-$qt_version-mingw64"
stamp="$prefix/.build-complete"
work_dir="$cache_dir/work/qt-$qt_version-mingw64"
download_dir="$cache_dir/downloads"
apt_dir="$cache_dir/apt"
log_file="$cache_dir/build-qt.log"

# Only what the launcher uses; the bundled third-party copies are used so the
# DLLs need nothing that MinGW's sysroot lacks.
configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF
    -DINPUT_opengl=no
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_testlib=OFF
    # Covers are JPEG or PNG.
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_vulkan=OFF
    # Debian strips src/3rdparty/wintab (wintab.h) from the source.
    -DFEATURE_tabletevent=OFF
    # Direct2D would add a second Windows platform plugin that recompiles most
    # of qwindows; without it text is drawn by the GDI font engine, Qt 6.4's
    # default on Windows anyway.
    -DFEATURE_direct2d=OFF
    # Qt 6.4 compiles the DirectWrite 3 font database into QtGui only with
    # direct2d, but qwindows.dll uses it whenever directwrite3 is on: it would
    # not link.
    -DFEATURE_directwrite3=OFF
    # Host pkg-config would hand out Linux libraries.
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_textmarkdownreader=OFF
    # The launcher decodes JPEG and PNG covers.
    -DFEATURE_png=ON
    -DFEATURE_jpeg=ON
)
build_id="$deb_version ${configure_options[*]}"

if cached_build_is_complete qt "$build_id"; then
    echo "$prefix"
    exit 0
fi
log "building Qt $qt_version ($deb_version) for Windows into $prefix (log: $log_file)"

# Unpacks with Debian's patches applied (security fixes; all are harmless for
# a MinGW build).
unpack_source() {
    local src="$work_dir/src"
    [ -f "$work_dir/.unpacked" ] && return 0
    rm -rf "$work_dir"
    mkdir -p "$work_dir"
    log "unpacking and patching the source"
    dpkg-source --no-copy -x "$download_dir/qt6-base_${deb_version#*:}.dsc" "$src" >>"$log_file" 2>&1
    touch "$work_dir/.unpacked"
}

log "fetching qt6-base $deb_version source"
fetch_debian_source qt6-base "$deb_version" "$download_dir" "$apt_dir" "$log_file"
unpack_source

# A leftover of another build (or a failed install) must not mix in.
if [ -e "$prefix" ]; then
    rm -rf "$prefix"
fi
mkdir -p "$prefix"
# Qt's qt.toolchain.cmake chain-loads the toolchain it was built with by
# absolute path, so a copy inside the prefix keeps it usable from any checkout.
# -p keeps the timestamp so an unchanged file does not force a reconfigure.
cp -p "$toolchain_src" "$prefix/mingw-w64-x86_64.cmake"

build_dir="$work_dir/build"
# CMake keeps a -D value in its cache after the option is dropped from the
# command line; a changed option list starts from a fresh cache (the compiled
# objects are kept and rebuilt only where their flags changed).
if [ "$(cat "$build_dir/.configured-with" 2>/dev/null)" != "$build_id" ]; then
    rm -f "$build_dir/CMakeCache.txt"
fi
start=$(date +%s)
log "configuring"
nice -n 19 cmake -S "$work_dir/src" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${configure_options[@]}" >>"$log_file" 2>&1
echo "$build_id" >"$build_dir/.configured-with"
# Other builds share this machine and keep priority.
log "compiling with $(nproc) jobs (tail -f $log_file to follow)"
nice -n 19 cmake --build "$build_dir" --parallel "$(nproc)" >>"$log_file" 2>&1
log "installing"
nice -n 19 cmake --install "$build_dir" >>"$log_file" 2>&1

if [ ! -f "$prefix/plugins/imageformats/qjpeg.dll" ] || [ ! -f "$prefix/plugins/platforms/qwindows.dll" ]; then
    log "install lacks qjpeg.dll or qwindows.dll"
    false
fi

# The stamp is written last: its presence means the install is complete.
echo "$build_id" >"$stamp"
rm -rf "$work_dir" "$download_dir" "$apt_dir"
rmdir "$cache_dir/work" 2>/dev/null || true
log "done in $(( ($(date +%s) - start) / 60 )) min: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
exit 0
}
