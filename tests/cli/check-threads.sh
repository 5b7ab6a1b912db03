#!/usr/bin/env bash
# Counts the threads of the game, headless, as it starts and waits: without
# --coach it has one thread at every look; with --coach it has more while the
# coach's table is computed, and one again once the table is done.
#   check-threads.sh VELMO
set -euo pipefail
velmo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Starts the game with the arguments and looks at its threads every 10 ms,
# the given number of times or, with "until-one-again", until it is back to
# one thread after more. Prints the most threads seen and the last count.
watch_threads() {
    local looks=$1 until=$2
    shift 2
    XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen "$velmo" "$@" 2>/dev/null &
    local pid=$! most=0 now=0
    for _ in $(seq "$looks"); do
        now=$(find "/proc/$pid/task" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
        ((now > most)) && most=$now
        [ "$until" = until-one-again ] && ((most > 1 && now == 1)) && break
        sleep 0.01
    done
    kill "$pid"
    wait "$pid" || true
    echo "$most $now"
}

failures=0
read -r most last <<<"$(watch_threads 200 all)"
if ((most != 1)); then
    echo "FAILED: velmo without --coach ran $most threads at once" >&2
    failures=$((failures + 1))
fi
# Generous: a build with the sanitizers computes the table for many seconds.
read -r most last <<<"$(watch_threads 12000 until-one-again --coach)"
if ((most < 2 || last != 1)); then
    echo "FAILED: velmo --coach ran at most $most threads at once and $last at the end" >&2
    failures=$((failures + 1))
fi
((failures == 0)) && echo "velmo runs one thread; with --coach more while its table is computed, then one again."
exit "$failures"
