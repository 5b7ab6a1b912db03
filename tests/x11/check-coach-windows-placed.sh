#!/usr/bin/env bash
# Starts the game with the coach under Xvfb with openbox on a screen of the
# given size, at the given scale, and checks that every coach window opens
# with its whole frame on the screen: the coach beside the desk, the review
# of a game played to its end by keys, the history of recorded games (an
# unfinished one the newest) and the review opened from the history.
#   check-coach-windows-placed.sh SOURCE_DIR VELMO WIDTHxHEIGHT [SCALE]
set -euo pipefail
source_dir=$1
velmo=$2
size=$3
scale=${4:-1}

source "$source_dir/scripts/xsession.sh"
work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; stop_x_session; rm -rf "$work"' EXIT
start_x_session "$work" "$size"
screen_width=${size%x*}
screen_height=${size#*x}

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# The window of the caption, once it has settled, lies wholly on the screen.
check_on_screen() {
    local id left top right bottom
    id=$(window "$1") || { fail "no window \"$1\""; return; }
    sleep 1
    read -r left top right bottom < <(frame_edges "$id")
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt "$screen_width" ] || [ "$bottom" -gt "$screen_height" ]; then
        fail "\"$1\" lies at $left,$top to $right,$bottom on a ${size} screen at scale $scale"
    else
        echo "\"$1\" lies at $left,$top to $right,$bottom"
    fi
}

# A click at a point of a window's client area given in the program's
# pixels, from its bottom right when negative.
click_at() {
    local id=$1 x=$2 y=$3 width height
    read -r width height < <(client_size "$id")
    x=$((x * scale)); y=$((y * scale))
    [ "$x" -lt 0 ] && x=$((width + x))
    [ "$y" -lt 0 ] && y=$((height + y))
    xdotool mousemove --window "$id" "$x" "$y" click 1
    sleep 0.5
}

mkdir -p "$work/data/velmo/games"
cp "$source_dir"/tests/cli/records/*.json "$work/data/velmo/games/"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale HOME="$work" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    "$velmo" --coach >"$work/velmo.log" 2>&1 &
game=$!
desk=$(window "VELMO DICE")
coach=$(window "Coach")
check_on_screen "VELMO DICE"
check_on_screen "Coach"

# A whole game by keys, each turn's first roll scored in the first open box.
# The coach's table is there long before the game is over.
xdotool windowactivate --sync "$desk"
press space
for _ in $(seq 15); do
    press space
    sleep 1.2
    press Down space
done
sleep 1
board=$(window "HighScore Best 10")
xdotool windowactivate --sync "$board"
xdotool type --delay 50 Tester
press Return
if xdotool search --onlyvisible --name '^HighScore Best 10$' >/dev/null; then
    click_at "$board" 296 24
fi

# "Review the game" at the left of the coach's foot, "History" at its right,
# the coach brought forward first, as a small screen lays the desk over it.
xdotool windowactivate --sync "$coach"
click_at "$coach" 70 -80
check_on_screen "Review of the game of .*"
xdotool windowactivate --sync "$(window 'Review of the game of .*')"
press Escape
xdotool windowactivate --sync "$coach"
click_at "$coach" -40 -80
check_on_screen "History of the coached games"
# "Open the review" at the right of the history's foot: the newest game's.
click_at "$(window 'History of the coached games')" -60 -20
check_on_screen "Review of the .*game of .*"

quit_game "$desk" "$game" || fail "the game ended with $?"
game=
[ "$failures" -eq 0 ] || { cat "$work/velmo.log" >&2; exit 1; }
echo "Every coach window opens wholly on a ${size} screen at scale $scale."
