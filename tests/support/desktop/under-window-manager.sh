#!/bin/sh
# Runs a test on a desktop of its own with a real window manager: a fresh X
# server of the size a small laptop has (1366 x 768, or MAVO_TEST_SCREEN),
# openbox managing it as it would a student's session, and Qt on X. The
# test starts once openbox has claimed the screen.
set -eu
if [ "${1:-}" != --inside ]; then
    exec "$(dirname "$0")/../x/on-fresh-x-server.sh" "${MAVO_TEST_SCREEN:-1366x768x24}" "$0" --inside "$@"
fi
shift
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill $manager 2>/dev/null || true' EXIT
# A window manager that follows the desktop's conventions names itself on
# the root window; until then it does not manage windows yet.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
        echo "openbox did not start" >&2
        exit 1
    fi
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb
# As on the accessibility bus's desktop (see its script): the X desktop's
# keyboard library trips the sanitizers' strict string check at every start,
# and ICU keeps blocks there that LeakSanitizer cannot tie to their library;
# the same windows' leaks are checked by the tests that run them off screen.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:detect_leaks=0"
fi
"$@"
