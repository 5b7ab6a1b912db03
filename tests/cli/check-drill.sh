#!/usr/bin/env bash
# velmo-coach drill on a deck with a schedule, a damaged deck and what can
# stand in a deck's place: listing shows only the cards due, never writes
# the deck, names a deck it cannot use and lists every card as due then,
# and hangs on nothing.
#   check-drill.sh VELMO_COACH RECORDS SCHEDULED_DECK
set -uo pipefail
coach=$1
records=$2
scheduled=$3
source "$(dirname "$0")/checks.sh"

# Runs velmo-coach drill with a time limit on the deck; sets status, out and err.
drill() {
    timeout 20 "$coach" drill --records "$records" --deck "$1" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# expect_listing DECK DUE ERROR-TEXT: exits 0, lists DUE of the 17 cards,
# and says the text on stderr (none when empty).
expect_listing() {
    drill "$1"
    [ "$status" -eq 0 ] || fail "drill on $1: exit $status; stderr: $err"
    grep -qF -- "$2 of the deck's 17 cards are due." "$work/out" || fail "drill on $1 does not list $2 cards: $out"
    [ -z "$3" ] || grep -qF -- "$3" "$work/err" || fail "drill on $1: stderr lacks \"$3\": $err"
}

# A card answered and not due before 2099 is left out; the deck stays as it was.
cp "$scheduled" "$work/deck.json"
expect_listing "$work/deck.json" 16 ""
grep -q "Turn 13, roll 3 of 2026-12-01_09-00-00-p1947-1.json" "$work/out" && fail "a card not due is listed"
grep -q "Turn 8, roll 2 of 2026-12-01_09-00-00-p1947-1.json (new)" "$work/out" || fail "a new card is not listed: $out"
cmp -s "$scheduled" "$work/deck.json" || fail "listing changed the deck"
[ "$(ls -A "$work" | sort | tr '\n' ' ')" = "deck.json err out " ] || fail "listing left files: $(ls -A "$work")"

# Damaged contents are named, and every card is due.
printf '{"format":"velmo-dice drill deck","version":1,"records":[{"file":"x"}]}' >"$work/damaged.json"
expect_listing "$work/damaged.json" 17 "damaged.json: record 1 names \"x\", which is no record's file name; the cards come from the records, every one due"

# Nothing but a regular file is read as a deck, and none of it blocks.
mkfifo "$work/fifo.json"
expect_listing "$work/fifo.json" 17 "fifo.json: cannot be read (it is a FIFO, not a file)"
mkdir "$work/folder.json"
expect_listing "$work/folder.json" 17 "folder.json: cannot be read (it is a directory, not a file)"
expect_listing /dev/zero 17 "/dev/zero: cannot be read (it is a device, not a file)"
# A link is read through, and left as it is.
ln -s deck.json "$work/link.json"
expect_listing "$work/link.json" 16 ""
[ -L "$work/link.json" ] || fail "the link was replaced"

finish "drill lists the cards due and leaves every deck as it was"
