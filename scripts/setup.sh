#!/usr/bin/env bash
# Installs every Debian package the launcher needs to build, test and run.
set -euo pipefail
# shellcheck source=debian-packages.sh
source "$(dirname "$0")/debian-packages.sh"

ensure_debian_packages \
    cmake g++ make pkg-config clang libclang-rt-14-dev \
    qt6-base-dev qt6-base-dev-tools libgl-dev \
    zlib1g-dev libzip-dev libgtest-dev libsdl2-dev \
    python3 zip unzip gettext \
    xvfb xdotool x11-utils imagemagick \
    qt6-wayland weston patchelf bubblewrap desktop-file-utils python3-gi \
    fonts-dejavu-core qt6-translations-l10n \
    dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
