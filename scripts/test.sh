#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite headless:
# once as built for use (build/), then once more built with AddressSanitizer
# and UndefinedBehaviorSanitizer (build-asan/, the tests without the
# benchmarks), where any finding fails the test that ran into it.
set -eu
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
# Chromium, under the question view, refuses its sandbox as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

./scripts/install-deps.sh --tests
# The benchmarks too, so that they keep compiling.
./scripts/build.sh build -DBUILD_TESTING=ON -DMAVO_BENCHMARKS=ON
# Two at a time: most tests spend their time waiting on the web engine or
# an X server, and each has its own displays, buses and folders.
ctest --test-dir build --output-on-failure --timeout 600 -j2

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
./scripts/build.sh build-asan -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DMAVO_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" "-DCMAKE_MODULE_LINKER_FLAGS=$sanitize"

# malloc_context_size=2: an allocation is known by its caller alone, so the
# leak suppressions (by library) hold only for memory a library allocated
# itself, and a leak in this program's code stays a finding even when Qt
# WebEngine called that code.
# new_delete_type_mismatch=0: Chromium inside Qt WebEngine frees some
# objects with a size other than the one it allocated them with; this
# program's side of that check is -Wdelete-non-virtual-dtor, part of -Wall.
# -LE orca: the test that listens through Orca keys its waits to a normal
# build's pace; the program's code it runs is the same the other tests run
# here (tst_latescreenreader among them). -LE packaging: the installation
# test lays out and checks the package and its files; the program it starts
# from there runs no code the other tests do not run here.
supp="$(pwd)/scripts/sanitizers"
ASAN_OPTIONS="detect_leaks=1:malloc_context_size=2:new_delete_type_mismatch=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1" \
LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure --timeout 600 -j2 -LE "orca|packaging"
