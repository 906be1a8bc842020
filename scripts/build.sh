#!/bin/sh
# Installs what is missing, then configures and builds.
#   ./scripts/build.sh                     into build/
#   ./scripts/build.sh DIR [CMAKE ARGS]    into DIR, with extra CMake settings
# CMake's output is kept in DIR/configure.log and shown in full when
# configuring fails or warns, so the reason is always on the screen.
set -eu
cd "$(dirname "$0")/.."
dir=build
if [ $# -gt 0 ]; then
    dir=$1
    shift
fi
./scripts/install-deps.sh
mkdir -p "$dir"
# A new build directory is built by Ninja; one made before keeps its own
# generator (CMake refuses to switch).
generator=""
[ -f "$dir/CMakeCache.txt" ] || generator="-GNinja"
# -g1: line tables for backtraces, without the full debug information that
# makes every file of the build slower to compile.
if ! cmake -S . -B "$dir" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
        "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log" >&2
    echo "build.sh: configuring $dir failed; the log above is kept in $dir/configure.log" >&2
    exit 1
fi
if grep -q '^CMake \(Warning\|Deprecation\)' "$dir/configure.log"; then
    cat "$dir/configure.log" >&2
fi
cmake --build "$dir" -j"$(nproc)"
