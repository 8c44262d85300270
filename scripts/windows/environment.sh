# shellcheck shell=bash disable=SC2034
# Sourced, from the repository's root, by the scripts that build and test the
# Windows launcher: the MinGW-w64 toolchain, Qt, libzip and SDL2 for Windows
# (built once and cached: build-qt.sh, build-libzip.sh, build-sdl2.sh) and where the build lies,
# in variables that those scripts read.

# shellcheck source=debian-source.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

triple=x86_64-w64-mingw32
ensure_debian_packages mingw-w64 libz-mingw-w64-dev binutils-mingw-w64-x86-64 cmake ninja-build \
    googletest qt6-base-dev qt6-base-dev-tools libzip-dev libgtest-dev pkg-config zip python3

qt_prefix=$(scripts/windows/build-qt.sh | tail -n1)
libzip_prefix=$(scripts/windows/build-libzip.sh | tail -n1)
sdl2_prefix=$(scripts/windows/build-sdl2.sh | tail -n1)
# MinGW's own DLLs (the C++ run time, threads) lie beside its libgcc.
runtime_folder=$(dirname "$("$triple-g++-posix" -print-libgcc-file-name)")
# The build folder of the preset "windows".
target_dir=build-windows/target
