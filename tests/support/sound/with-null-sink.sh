#!/bin/sh
# Runs a test with a real sound server of its own: PulseAudio with one sink
# that plays into nothing, in a private runtime folder, reached through
# PULSE_SERVER (its process in MAVO_SOUND_SERVER_PID). Sounds are played as
# on a student's desktop, to their end, and nothing is heard.
set -eu
folder=$(mktemp -d)
chmod 700 "$folder"
HOME="$folder" XDG_RUNTIME_DIR="$folder" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes --log-target=stderr --log-level=error \
    -L "module-null-sink sink_name=nothing" \
    -L "module-native-protocol-unix socket=$folder/native auth-anonymous=1" &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$folder"' EXIT
tries=0
until [ -S "$folder/native" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
        echo "the sound server did not start" >&2
        exit 1
    fi
    sleep 0.1
done
export PULSE_SERVER="unix:$folder/native"
# For a test that stops the server, as a server that hangs would be.
export MAVO_SOUND_SERVER_PID=$server
"$@"
