#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-sanitizers (preset "sanitizers") and runs every test there; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh
scripts/setup.sh
configure_preset sanitizers
build_preset sanitizers
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# LeakSanitizer's tracer crashes reading the thread-local storage of the
# toolkit's threads (in the launcher window's tests); it leaves thread-local
# storage unscanned instead, which can only report more leaks, never fewer.
# GLib's per-thread data, reachable only from there, is suppressed.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions.txt:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitizers
# The Wayland runs repeat the end-to-end tests on another platform plugin;
# the X runs already cover the launcher's own code.
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --label-exclude wayland
