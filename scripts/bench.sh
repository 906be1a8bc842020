#!/bin/sh
# Installs what is missing, builds, and runs the benchmarks.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
for bench in build/bench/bench_*; do
    [ -x "$bench" ] || continue
    "$bench"
done
