#!/bin/sh
# Installs what is missing, builds, and runs the benchmarks: the exam window
# and baseline programs measured in the same run, each figure printed with
# its ratio and target. Arguments go to bench_run: the benchmarks to run
# (startup, clock, exam; all by default), --runs=N, --seconds=N.
# Exit code 1 when a target the program already meets is missed.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
# Chromium, under the question view, refuses its sandbox as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# On the screen there is, else on a virtual X screen, else off screen.
if [ -n "${DISPLAY:-}" ]; then
    exec ./build/bench/bench_run "$@"
elif command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_run "$@"
else
    export QT_QPA_PLATFORM=offscreen
    exec ./build/bench/bench_run "$@"
fi
