#!/bin/sh
# Installs what is missing, builds, and runs the benchmarks: the exam window
# and baseline programs measured in the same run, each figure printed with
# its ratio and target, then memory over long use. Arguments go to bench_run:
# the benchmarks to run (startup, clock, exam; all by default), --runs=N,
# --seconds=N; with arguments the long-use run is left out. "longuse" as the
# first argument runs that alone, the other arguments going to it
# (--cycles=N, --rounds=N).
# Exit code 1 when a target the program already meets is missed.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --tests
./scripts/build.sh build -DMAVO_BENCHMARKS=ON
# Chromium, under the question view, refuses its sandbox as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# On the screen there is, else on a virtual X screen, else off screen.
on_screen() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    elif command -v xvfb-run >/dev/null 2>&1; then
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    else
        QT_QPA_PLATFORM=offscreen "$@"
    fi
}
if [ "${1:-}" = longuse ]; then
    shift
    on_screen ./build/bench/bench_longuse "$@"
    exit
fi
status=0
on_screen ./build/bench/bench_run "$@" || status=$?
if [ $# -eq 0 ]; then
    on_screen ./build/bench/bench_longuse || status=$?
fi
exit $status
