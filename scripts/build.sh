#!/usr/bin/env bash
# Configures and builds the launcher, its tools and its tests in ./build
# (preset "default"; BUILD_TYPE=Debug, say, for another build type).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh
configure_preset default ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"}
build_preset default
