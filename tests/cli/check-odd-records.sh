#!/usr/bin/env bash
# velmo-coach on what a records folder can hold besides records: a FIFO, a
# device, a directory, a link loop, a name that is no text, a record with
# figures no game has, an index that is a link into another folder; and on
# folders that cannot be listed. Nothing may hang, nothing is written
# through a link, every record left out is named with its cause, and a
# folder that cannot be listed ends with exit 1.
#   check-odd-records.sh VELMO_COACH RECORD
set -uo pipefail
coach=$1
record=$2
source "$(dirname "$0")/checks.sh"

# Runs velmo-coach with a time limit; sets status, out and err.
run() {
    timeout 20 "$coach" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# expect_run EXIT ERROR-TEXT ARGS...: the exit code and a text on stderr.
expect_run() {
    local exit=$1 text=$2
    shift 2
    run "$@"
    [ "$status" -eq "$exit" ] || fail "velmo-coach $*: exit $status, expected $exit; stderr: $err"
    grep -qF -- "$text" "$work/err" || fail "velmo-coach $*: stderr lacks \"$text\": $err"
}

# Neither a FIFO nor a device is read as a record.
mkfifo "$work/fifo.json"
expect_run 1 "fifo.json: cannot be read (it is a FIFO, not a file)" review "$work/fifo.json"
expect_run 1 "/dev/zero: cannot be read (it is a device, not a file)" review /dev/zero

# A folder of one sound record among odd things.
records=$work/records
elsewhere=$work/elsewhere
mkdir -p "$records" "$elsewhere"
cp "$record" "$records/sound.json"
mkfifo "$records/fifo.json"
mkdir "$records/folder.json"
ln -s loop.json "$records/loop.json"
ln -s /dev/zero "$records/zero.json"
cp "$record" "$records/$(printf 'game-\xff.json')"
sed -e 's/"luck":[-0-9.e+]*/"luck":1e300/' "$record" >"$records/lucky.json"
sed -e 's/"accuracy":[-0-9.e+]*/"accuracy":1e308/' "$record" >"$records/accurate.json"
echo "not to be overwritten" >"$elsewhere/precious"
ln -s "$elsewhere/precious" "$records/history.index"

for format in text json; do
    args=(history --records "$records")
    [ "$format" = json ] && args+=(--json)
    run "${args[@]}"
    [ "$status" -eq 0 ] || fail "history ($format): exit $status; stderr: $err"
    for skipped in \
        "fifo.json: cannot be read (it is a FIFO, not a file)" \
        "folder.json: cannot be read (it is a directory, not a file)" \
        "loop.json: cannot be read (Too many levels of symbolic links)" \
        "zero.json: cannot be read (it is a device, not a file)" \
        ".json: cannot be read (its file name is not valid UTF-8)" \
        "lucky.json: the review's \"luck\" is 1e+300, which no game can have" \
        "accurate.json: the review's \"accuracy\" is 1e+308, which no game can have" \
        "history.index: left as it is and not used (it is a symbolic link, which is not written through)"; do
        grep -qF -- "$skipped" "$work/err" || fail "history ($format): stderr lacks \"$skipped\": $err"
    done
    if [ "$format" = json ]; then
        grep -q '"unreadable": 7' "$work/out" || fail "history --json does not count 7 unreadable: $out"
        grep -q 'null' "$work/out" && fail "history --json prints null: $out"
    else
        [ "$(grep -c 'sound\.json$' "$work/out")" -eq 1 ] || fail "history does not list the sound record: $out"
    fi
done
[ "$(cat "$elsewhere/precious")" = "not to be overwritten" ] || fail "the index was written through its link"
[ -L "$records/history.index" ] || fail "the index's link was replaced"

# Folders that cannot be listed: exit 1, the folder and the reason named. A
# missing folder lists nothing.
ln -s loop "$work/loop"
expect_run 1 "loop: the folder of records cannot be listed (Too many levels of symbolic links)" \
    history --records "$work/loop"
mkdir "$work/closed"
cp "$record" "$work/closed/sound.json"
chmod 0311 "$work/closed"
chmod 0755 "$work"
if [ "$(id -u)" -eq 0 ]; then
    # Root reads every folder: the player is an ordinary user.
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_player=()
fi
timeout 20 "${as_player[@]}" "$coach" history --records "$work/closed" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "an unreadable folder: exit $status, expected 1"
grep -qF "closed: the folder of records cannot be listed (Permission denied)" "$work/err" ||
    fail "an unreadable folder: stderr: $(cat "$work/err")"
run history --records "$work/missing"
[ "$status" -eq 0 ] && grep -q '^(none)$' "$work/out" ||
    fail "a missing folder: exit $status, stdout: $out, stderr: $err"

finish "all odd records named, nothing hung, nothing written through a link"
