#!/bin/sh
# Runs a test on the desktop a blind student has, with nothing played: a
# fresh X server, openbox managing it, a private D-Bus session with the
# AT-SPI accessibility bus, and speech-dispatcher whose one voice writes
# every utterance down, a line each, in $MAVO_SPEECH_LOG. The test starts
# Orca itself (orcaspeech.py), before or after the program, since a screen
# reader's arrival is what the program must follow. Home and the XDG
# folders are a folder of the run's own, removed at the end.
set -eu
if [ "${1:-}" != --inside ]; then
    exec "$(dirname "$0")/../x/on-fresh-x-server.sh" 1280x1024x24 dbus-run-session -- "$0" --inside "$@"
fi
shift
desktop=$(mktemp -d)
export HOME="$desktop/home" XDG_RUNTIME_DIR="$desktop/run" XDG_CONFIG_HOME="$desktop/home/.config" \
       XDG_DATA_HOME="$desktop/home/.local/share" XDG_CACHE_HOME="$desktop/home/.cache" \
       MAVO_SPEECH_LOG="$desktop/said.txt"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
: >"$MAVO_SPEECH_LOG"
# Whether a screen reader runs lives in the desktop's settings; in memory,
# as every other setting of the run's.
export GSETTINGS_BACKEND=memory

pids=""
trap 'kill $pids 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$desktop"' EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$pids $!"

# The logger voice: speech-dispatcher's generic module runs a command for
# each utterance, with the text in $DATA (its single quotes escaped), and
# the command appends it to the log. Two voices, so that text in either
# language reaches it; the sound device it must open is ALSA's null one.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/logger.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> '$MAVO_SPEECH_LOG'"
GenericCmdDependency "printf"
AddVoice "en" "MALE1" "en"
AddVoice "ja" "MALE1" "ja"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
CONF
speech-dispatcher --run-single --timeout 0 >/dev/null 2>&1 &
pids="$pids $!"

# openbox is ready once it names itself on the root window; one that could
# not open the display at once (it happens, seldom, on a busy machine) is
# started again.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if [ -z "${manager:-}" ] || ! kill -0 "$manager" 2>/dev/null; then
        openbox --sm-disable >"$desktop/openbox.txt" 2>&1 &
        manager=$!
        pids="$pids $manager"
    fi
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
        echo "openbox did not start:" >&2
        cat "$desktop/openbox.txt" >&2
        exit 1
    fi
    sleep 0.1
done
tries=0
until [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
        echo "speech-dispatcher did not start" >&2
        exit 1
    fi
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb
# As on the accessibility bus's desktop (see its script): the X desktop's
# keyboard library trips the sanitizers' strict string check at every start,
# and ICU keeps blocks there that LeakSanitizer cannot tie to their library.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:detect_leaks=0"
fi
"$@"
