#!/usr/bin/env bash
# Builds the Windows launcher (scripts/build-windows.sh) and tests it under
# Wine in a fresh prefix: the core tests (core_tests.exe), the game
# controllers through SDL's virtual controller (controller_tests.exe), then
# the launcher end to end on Xvfb (tests/e2e_windows), driven with xdotool.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
repo_root=$(pwd)
# shellcheck source=windows/environment.sh
source scripts/windows/environment.sh

ensure_debian_packages wine wine64 xvfb xdotool xclip python3

folder=$(scripts/build-windows.sh | tail -n1)

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorthane-wine-XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# A locale this machine has (C.UTF-8 always is): under one it lacks, Wine
# mangles every file name beyond ASCII.
export LC_ALL=C.UTF-8
# No .NET or HTML engine: the prefix is made without asking to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

echo "== Wine prefix $WINEPREFIX"
# Making the prefix failed once here (exit 53) while other prefixes were made
# beside it, and passed when run again: its output is shown, and it is tried
# a second time.
wineboot_log="$WINEPREFIX.wineboot.log"
if ! wineboot --init >"$wineboot_log" 2>&1; then
    cat "$wineboot_log" >&2
    echo "== wineboot failed; trying once more" >&2
    wineserver -k 2>/dev/null || true
    wineboot --init >"$wineboot_log" 2>&1 || { cat "$wineboot_log" >&2; exit 1; }
fi
rm -f "$wineboot_log"
wineserver -w

echo "== core tests under Wine"
# The test program finds Qt's and MinGW's DLLs where they were built.
export WINEPATH="Z:$qt_prefix/bin;Z:$sdl2_prefix/bin;Z:$runtime_folder;Z:/usr/$triple/lib"
wine "$repo_root/$target_dir/tests/core/core_tests.exe"
echo "== game controller tests under Wine"
wine "$repo_root/$target_dir/tests/controller/controller_tests.exe"
unset WINEPATH
# Wine's desktop process of those tests has no X display; a launcher started
# while it lingers joins it and never shows a window.
wineserver -w

echo "== the drag source of the drop case, a program of the Linux build"
scripts/setup.sh
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh
configure_preset default
build_preset default --target drag_source

echo "== the Windows launcher end to end under Wine"
LAUNCHER_WINDOWS_FOLDER="$folder" \
COMMAND_LINE_RECORDER="$repo_root/$target_dir/tests/e2e_windows/record_command_line.exe" \
PYTHONPATH="$repo_root/tests/support" \
PYTHONDONTWRITEBYTECODE=1 \
    python3 -m unittest discover -v -s tests/e2e_windows -p 'test_*.py'
