#!/bin/sh
# Installs what is missing, builds, and runs the benchmarks.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
./build/bench/bench_player
