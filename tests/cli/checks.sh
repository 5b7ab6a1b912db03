# What the command-line checks share, sourced by them: a scratch folder
# removed when the check ends, whatever it left locked, and the failures
# counted and reported.
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Ends the check: with exit 1 and the count of failures, or with the message.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "$1"
}
