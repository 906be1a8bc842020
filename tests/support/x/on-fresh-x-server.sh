#!/bin/sh
# Runs a command on an X server of its own:
#   on-fresh-x-server.sh SCREEN COMMAND [ARGUMENTS...]
# SCREEN is the screen's size and depth (1280x1024x24). The server takes a
# display number no other server holds and says which once it listens, and
# it is stopped when the command ends. (xvfb-run -a picks a number by looking
# for lock files first, which races with other tests starting servers at the
# same moment: two took :99, and one test's program met the other's server.)
set -eu
screen=$1
shift
display=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$display"' EXIT
tries=0
until [ -s "$display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 $server 2>/dev/null; then
        echo "the X server did not start" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(cat "$display")
export DISPLAY
"$@"
