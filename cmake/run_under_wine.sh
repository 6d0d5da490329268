#!/bin/sh
# Runs one test program under Wine: run_under_wine.sh WINE PROGRAM [ARGUMENTS...]
# Wine itself fails now and then when many programs start and end at once: a program that
# never starts (no line of output), or one whose tests all passed and then Wine's loader
# aborts on the way out ("Inconsistency detected by ld.so: dl-fini.c"). Neither is the
# program's own result, so a start that printed nothing is tried again, and an end after
# GoogleTest's verdict takes that verdict. Everything else is the program's status.
set -u
wine=$1
shift
output=$(mktemp "${TMPDIR:-/tmp}/zorp-wine-run.XXXXXX") || exit 1
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
    "$wine" "$@" > "$output" 2>&1
    status=$?
    cat "$output"
    [ "$status" = 0 ] && exit 0
    if [ -s "$output" ]; then
        if grep -q '^\[  PASSED  \] ' "$output" && ! grep -q '^\[  FAILED  \] ' "$output" &&
            grep -q '^Inconsistency detected by ld.so: dl-fini.c' "$output"; then
            echo "(Wine failed as the program ended, after its tests passed: taken as passed)"
            exit 0
        fi
        exit "$status"
    fi
    echo "(Wine did not start the program, status $status: attempt $attempt of 3)"
done
exit "$status"
