#!/usr/bin/env bash
# The Windows tests' runner passes on only Wine's own failures: each row is a stand-in for
# Wine that behaves one way, and the status the runner must give.
set -euo pipefail
runner=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-wine-runner.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A stand-in that plays attempt N's part from the row: "silent" (prints nothing, status 53),
# "passed-then-abort", "failed", "crash" (prints a line, status 3) or "ok".
cat > "$work/wine" <<'STAND_IN'
#!/usr/bin/env bash
count_file=$(dirname "$0")/attempts
attempt=$(( $(cat "$count_file" 2>/dev/null || echo 0) + 1 ))
echo "$attempt" > "$count_file"
read -r -a parts < "$(dirname "$0")/row"
case ${parts[$((attempt - 1))]:-ok} in
silent) exit 53 ;;
passed-then-abort)
    echo '[  PASSED  ] 1 test.'
    echo "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion failed!"
    exit 127 ;;
failed)
    echo '[  PASSED  ] 0 tests.'
    echo '[  FAILED  ] 1 test, listed below:'
    echo "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion failed!"
    exit 1 ;;
crash) echo 'started'; exit 3 ;;
ok) echo '[  PASSED  ] 1 test.' ;;
esac
STAND_IN
chmod +x "$work/wine"

failures=0
# attempts' parts | status the runner gives | attempts made
while read -r parts expected attempts; do
    echo "${parts//,/ }" > "$work/row"
    rm -f "$work/attempts"
    status=0
    "$runner" "$work/wine" program.exe > "$work/output" 2>&1 || status=$?
    made=$(cat "$work/attempts" 2> /dev/null || echo 0)
    if [ "$status" != "$expected" ] || [ "$made" != "$attempts" ]; then
        echo "FAIL $parts: status $status (want $expected), $made attempts (want $attempts)"
        sed 's/^/    /' "$work/output"
        failures=$((failures + 1))
    fi
done <<'ROWS'
ok 0 1
silent,ok 0 2
silent,silent,silent 53 3
passed-then-abort 0 1
failed 1 1
crash 3 1
silent,crash 3 2
ROWS
[ "$failures" = 0 ] && echo "All rows as expected"
exit "$failures"
