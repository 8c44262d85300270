#!/usr/bin/env bash
# Sets up, builds, lays out the demo game folder in ./demo and starts the
# launcher there. Extra arguments go to the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
python3 tools/make_demo_folder.py demo build/tools/artwork/generate_artwork
cmake --install build --prefix demo >/dev/null
exec demo/vorthane-launcher "$@"
