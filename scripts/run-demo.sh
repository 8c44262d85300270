#!/usr/bin/env bash
# Sets up, builds what the demo needs (the launcher and the artwork generator,
# in ./build), lays out the demo game folder in ./demo and starts the launcher
# there. Extra arguments go to the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
# Checked before the build, which would otherwise run its whole length for
# a window that cannot open.
if [[ $(uname -s) == Linux && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "run-demo.sh needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set." \
        "Run it from a desktop session, or under xvfb-run (xvfb-run -a scripts/run-demo.sh)." >&2
    exit 1
fi
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh
refuse_unbuildable_folder
scripts/setup.sh
configure_preset default
build_preset default --target vorthane-launcher generate_artwork
python3 tools/make_demo_folder.py demo build/tools/artwork/generate_artwork
cmake --install build --prefix demo >/dev/null
exec demo/vorthane-launcher "$@"
