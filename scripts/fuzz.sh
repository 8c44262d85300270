#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz") and runs each for
# the given number of seconds (default 60), starting from the seed corpora in
# fuzz/corpus.
# New inputs go to build-fuzz/corpus; crashes to build-fuzz/crashes.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=cmake-presets.sh
source scripts/cmake-presets.sh
seconds="${1:-60}"
shift || true
scripts/setup.sh
configure_preset fuzz
build_preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
fi
mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "== fuzz_$target for ${seconds}s"
    build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix=build-fuzz/crashes/"$target"- -print_final_stats=1 \
        "$corpus" "fuzz/corpus/$target" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' || true
    # Slow units are reported, not failures; crashes, leaks, timeouts and
    # running out of memory are.
    for kind in crash leak timeout oom; do
        if compgen -G "build-fuzz/crashes/$target-$kind-*" >/dev/null; then
            echo "fuzz_$target found a $kind: build-fuzz/crashes/" >&2
            exit 1
        fi
    done
done
