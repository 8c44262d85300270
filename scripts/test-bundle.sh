#!/usr/bin/env bash
# Builds the game-folder bundle (scripts/bundle.sh), then tests it where the
# system's Qt is hidden: in a bubblewrap sandbox, on Xvfb and on a headless
# Weston (tests/bundle).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bundle.sh
cd tests/bundle
PYTHONPATH="$OLDPWD/tests/support" PYTHONDONTWRITEBYTECODE=1 python3 -m unittest -v test_sandboxed_bundle
