#!/usr/bin/env bash
# Sets up, builds and runs every benchmark on data it generates, and prints
# one table; each figure stands beside its peer, measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

# A display of its own with a black root window, for the cold start.
Xvfb -displayfd 3 -br -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.1; done
display=$(head -n 1 "$work/display")

echo "| figure | ours | peer | peer's | ratio |"
echo "|---|---|---|---|---|"
build/bench/archive_bench "$work/archives"
build/bench/overlaps_bench "$work/overlaps"
QT_QPA_PLATFORM=offscreen build/bench/tiles_bench "$work/tiles" 2>/dev/null
# Again on two cores, as on the machines that set the goals, where this one has more.
if [ "$(nproc)" -gt 2 ]; then
    QT_QPA_PLATFORM=offscreen taskset -c 0,1 build/bench/tiles_bench "$work/tiles" 2>/dev/null
fi
cmake --install build --prefix "$work/game" >/dev/null
cp "$work/archives/vor.ipk3" "$work/game/"
DISPLAY=":$display" build/bench/cold_start_bench "$work/game/vorthane-launcher" "$work/game" \
    "$PWD/build/bench/minimal_window" 2>/dev/null
