# A virtual X server with a window manager, for the scripts that drive the
# game's real windows from outside. Sourced by them.

X_SESSION_PIDS=()

# Starts Xvfb alone and points DISPLAY at it. The arguments are a directory
# for the server's files and, optionally, the screen's size (1024x768 unless
# given). It may take a while on a busy machine.
#
# The display's number is drawn at random from 100 up rather than taken as
# the lowest free one: a server that is shutting down gives its number up
# before it stops answering on it, so a client of a new server on that
# number may reach the dying one. A number another server holds is drawn
# again.
#
# -noreset: by default the server resets when its last client leaves, and a
# client that connects during the reset is refused. The first such client
# leaves at once (the probe below), so without it the window manager started
# next would now and then find no display.
start_x_server() {
    local work=$1 size=${2:-1024x768} display server
    for _ in $(seq 20); do
        display=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp -noreset 2>"$work/xvfb.log" &
        server=$!
        for _ in $(seq 300); do
            kill -0 "$server" 2>/dev/null || break
            if DISPLAY=":$display" xprop -root >/dev/null 2>&1; then
                X_SESSION_PIDS+=("$server")
                export DISPLAY=":$display"
                return 0
            fi
            sleep 0.1
        done
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    done
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
}

# Starts Xvfb and openbox and points DISPLAY at them, with the same arguments.
# Each may take a while on a busy machine.
start_x_session() {
    local work=$1 window_manager
    start_x_server "$@" || return 1
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    window_manager=$!
    X_SESSION_PIDS+=("$window_manager")
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$window_manager" 2>/dev/null || break
        sleep 0.1
    done
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    return 1
}

stop_x_session() {
    local pid
    for pid in "${X_SESSION_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${X_SESSION_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    X_SESSION_PIDS=()
}

# The visible top-level window of the given caption, waited for up to 30 s.
window() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || true
    if [ -z "$id" ]; then
        echo "No window \"$1\" appeared." >&2
        return 1
    fi
    echo "$id"
}

# Keys go to the window that has the focus, as the player's would.
press() {
    xdotool key --delay 150 "$@"
    sleep 0.3
}

# The size of a window's client area: width and height.
client_size() {
    xwininfo -id "$1" | awk '/Width/ {w = $2} /Height/ {h = $2} END {print w, h}'
}

# The frame of a window on the screen: left, top, right and bottom.
frame_edges() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
             /Width/ {w = $2} /Height/ {h = $2} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))
}

# Quits the game of the given process from the desk's Game menu and waits
# for it to end, with its exit status.
quit_game() {
    xdotool windowactivate --sync "$1"
    press alt+g q
    wait "$2"
}
