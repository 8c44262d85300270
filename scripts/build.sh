#!/usr/bin/env bash
# Configures and builds the launcher, its tools and its tests in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
# VORTHANE_WERROR=ON (CI sets it) turns warnings into errors.
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DVORTHANE_WERROR="${VORTHANE_WERROR:-OFF}" --log-level=WARNING
cmake --build build --parallel "$(nproc)"
