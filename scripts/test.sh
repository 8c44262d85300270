#!/usr/bin/env bash
# Sets up, builds and runs every test: core, widget and end-to-end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
