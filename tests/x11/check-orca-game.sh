#!/usr/bin/env bash
# Plays the game by keys with Orca, Debian's screen reader, and checks what
# it says: the game under Xvfb with openbox, a private D-Bus session with the
# accessibility bus, speech-dispatcher speaking through its dummy module
# (no sound device is needed), and Orca writing what it speaks into its
# debug file, which the client (orca-player.py, which plays a whole game,
# unless another is given, with the game's arguments) reads while it types
# the keys.
#   check-orca-game.sh SOURCE_DIR VELMO [CLIENT [ARGUMENT...]]
set -euo pipefail
if [ -z "${VELMO_IN_DBUS_SESSION:-}" ]; then
    VELMO_IN_DBUS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
source_dir=$1
velmo=$2
client=${3:-orca-player.py}
game_arguments=("${@:4}")

source "$source_dir/scripts/xsession.sh"
work=$(mktemp -d)
game=
helpers=()
cleanup() {
    local pid
    # Orca and speech-dispatcher may linger on SIGTERM: they have nothing to save.
    for pid in $game "${helpers[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 60 s for a condition (a command), or fails naming what.
await() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    echo "Timed out waiting for $what." >&2
    return 1
}

mkdir -p -m 700 "$work/run"
mkdir -p "$work/data" "$work/config" "$work/speechd" "$work/orca"
start_x_session "$work"
export HOME=$work XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
helpers+=($!)

# Speech-dispatcher of the test's own, on a socket of its own, with no
# synthesizer: its dummy module only plays a recorded message, through
# libao's null driver (libao reads its settings from HOME).
modules=$(dirname "$(dpkg -L speech-dispatcher | grep '/sd_dummy$' | head -n 1)")
cat >"$work/speechd/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
echo "default_driver=null" >"$HOME/.libao"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --module-dir "$modules" \
    --communication-method unix_socket --socket-path "$work/speechd.sock" --log-dir "$work/speechd" \
    >"$work/speechd.out" 2>&1 &
helpers+=($!)
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
await "speech-dispatcher" test -S "$work/speechd.sock"

# Orca, its debug file written line by line; it is ready when it has said so.
/usr/bin/python3 "$source_dir/tests/x11/run-orca.py" "$work/orca.log" --user-prefs "$work/orca" \
    >"$work/orca.out" 2>&1 &
orca=$!
helpers+=($orca)
await "Orca" grep -qs "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log"

# The game finds the screen reader on the bus, as on any desktop.
cp "$velmo" "$work/velmo"
QT_QPA_PLATFORM=xcb "$work/velmo" "${game_arguments[@]}" >"$work/velmo.log" 2>&1 &
game=$!
window "VELMO DICE" >/dev/null

status=0
/usr/bin/python3 "$source_dir/tests/x11/$client" "$work/orca.log" \
    "$work/HISCORE.DAT" "$work/data/velmo/HISCORE.DAT" || status=$?
if [ "$status" -eq 0 ]; then
    if await "the game to end after Quit" bash -c "! kill -0 $game 2>/dev/null"; then
        wait "$game" || status=$?
        game=
    else
        status=1
    fi
fi
if [ "$status" -ne 0 ]; then
    echo "--- what Orca said:" >&2
    grep -a "SPEECH OUTPUT" "$work/orca.log" | tail -n 80 >&2 || true
    echo "--- the game's output:" >&2
    cat "$work/velmo.log" >&2
    echo "--- Orca's output, and where it is now:" >&2
    kill -USR1 "$orca" 2>/dev/null && sleep 1
    tail -n 60 "$work/orca.out" >&2
    if [ -n "${VELMO_KEEP_ORCA_LOG:-}" ]; then
        cp "$work/orca.log" "$VELMO_KEEP_ORCA_LOG"
    fi
    exit 1
fi
if [ -n "${VELMO_KEEP_ORCA_LOG:-}" ]; then
    cp "$work/orca.log" "$VELMO_KEEP_ORCA_LOG"
fi
