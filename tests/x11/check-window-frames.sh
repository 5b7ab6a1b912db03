#!/usr/bin/env bash
# Starts the game under Xvfb with openbox and reads what the window system
# is told of each window: the title exactly as its caption, and the Motif
# hints of its caption bar (the desk: window menu and minimise; the help
# windows: window menu and minimise; the version dialog: window menu only;
# the rank board: a caption without any button or menu).
#   check-window-frames.sh SOURCE_DIR VELMO
set -euo pipefail
source_dir=$1
velmo=$2

source "$source_dir/scripts/xsession.sh"
work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; stop_x_session; rm -rf "$work"' EXIT
start_x_session "$work"

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Motif decorations, by bit.
declare -A decoration=([menu]=0x10 [minimise]=0x20 [maximise]=0x40)

# check_window CAPTION "HINTS" | check_window CAPTION +menu -maximise ...
check_window() {
    local caption=$1 id title hints
    shift
    id=$(window "$caption") || { fail "no window \"$caption\""; return; }
    title=$(xprop -id "$id" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ "$title" = "$caption" ] || fail "the window system shows the title \"$title\" for \"$caption\""
    hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/^.* = //p')
    for expected in "$@"; do
        case $expected in
        0x*)
            [ "$hints" = "$expected" ] || fail "\"$caption\": Motif hints $hints, expected $expected" ;;
        *)
            local name=${expected:1} flags decorations
            flags=$(cut -d, -f1 <<<"$hints")
            decorations=$(cut -d, -f3 <<<"$hints")
            local shown=$(( (flags & 0x2) == 0 || (decorations & ${decoration[$name]}) != 0 ))
            if [ "${expected:0:1}" = + ] && [ $shown -eq 0 ]; then
                fail "\"$caption\" declares no $name ($hints)"
            elif [ "${expected:0:1}" = - ] && [ $shown -eq 1 ]; then
                fail "\"$caption\" declares a $name ($hints)"
            fi ;;
        esac
    done
}

QT_QPA_PLATFORM=xcb HOME="$work" "$velmo" >"$work/velmo.log" 2>&1 &
game=$!
desk=$(window "VELMO DICE")
xdotool windowactivate --sync "$desk"
check_window "VELMO DICE" +menu +minimise -maximise

press alt+h h
check_window "VELMO DICE Help" +menu +minimise -maximise
xdotool windowactivate --sync "$desk"
press alt+h s
check_window "Scoring" +menu +minimise -maximise
xdotool windowactivate --sync "$desk"

press alt+h v
check_window "Version" +menu -minimise -maximise
press Return

press alt+g h
check_window "HighScore Best 10" "0x3, 0x4, 0xa, 0x0, 0x0"
press Return

quit_game "$desk" "$game" || fail "the game ended with $?"
game=
[ "$failures" -eq 0 ] || { cat "$work/velmo.log" >&2; exit 1; }
echo "Every window's title and caption bar as designed."
