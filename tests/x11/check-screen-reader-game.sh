#!/usr/bin/env bash
# Drives the game as a screen reader does: the game under Xvfb with
# openbox, a private D-Bus session with the accessibility bus, and a client
# which reads and acts through AT-SPI alone (screen-reader-player.py, which
# plays a whole game, unless another is given, with the game's arguments).
# The game runs from a copy of the executable in a private folder, so that
# the files it writes are the test's own; it must end cleanly when the
# client quits it (under the sanitizers: without a leak).
#   check-screen-reader-game.sh SOURCE_DIR VELMO [CLIENT [ARGUMENT...]]
set -euo pipefail
if [ -z "${VELMO_IN_DBUS_SESSION:-}" ]; then
    VELMO_IN_DBUS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
source_dir=$1
velmo=$2
client=${3:-screen-reader-player.py}
game_arguments=("${@:4}")

source "$source_dir/scripts/xsession.sh"
work=$(mktemp -d)
game=
bus=
cleanup() {
    for pid in $game $bus; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT
start_x_session "$work"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!

mkdir -p -m 700 "$work/run"
mkdir -p "$work/data"
cp "$velmo" "$work/velmo"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 HOME="$work" XDG_RUNTIME_DIR="$work/run" \
    XDG_DATA_HOME="$work/data" "$work/velmo" "${game_arguments[@]}" >"$work/velmo.log" 2>&1 &
game=$!
window "VELMO DICE" >/dev/null

# The Debian interpreter, which has the bindings of python3-pyatspi. The
# client quits the game at the end; the game must then end cleanly.
status=0
/usr/bin/python3 "$source_dir/tests/x11/$client" \
    "$work/HISCORE.DAT" "$work/data/velmo/HISCORE.DAT" || status=$?
if [ "$status" -eq 0 ]; then
    for _ in $(seq 300); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "The game did not end after Quit." >&2
        status=1
    else
        wait "$game" || status=$?
        game=
    fi
fi
if [ "$status" -ne 0 ]; then
    cat "$work/velmo.log" >&2
    exit 1
fi
