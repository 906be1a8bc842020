#!/bin/sh
# Runs a test as a screen reader's desktop would: on a fresh X server, in a
# private D-Bus session with the AT-SPI accessibility bus running, Qt's
# bridge to it switched on. There Qt passes accessibility events on, and a
# handler installed with QAccessible::installUpdateHandler hears them; on the
# offscreen platform no event is ever passed on.
set -eu
if [ "${1:-}" != --inside ]; then
    exec "$(dirname "$0")/../x/on-fresh-x-server.sh" 1280x1024x24 dbus-run-session -- "$0" --inside "$@"
fi
shift
# The bus's socket goes in a runtime folder of its own, not under HOME.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=xcb
# Two checks of the sanitizer build are off here, for the X desktop's own
# libraries. The keyboard map comes from libxkbcommon-x11, which hands strndup
# a length past the end of a string it reads correctly: the strict string
# check reports it at every start. And ICU keeps blocks on this desktop that
# LeakSanitizer cannot always tie to their library (it names the module
# unknown), so no suppression can hold them; the same window's leaks are
# checked by the tests that run it off screen.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:detect_leaks=0"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
