#!/usr/bin/env bash
# Run by ctest before its first test and after its last one (CTestCustom.cmake): lists what the
# tests' tools are known to leave in the temporary folder and the home folder, and after the run
# fails if anything new is there. Something another process on the machine still uses (its
# folder, an open file, a socket it listens on) is that process's, not a leftover of the run;
# and while another test run goes on beside this one, what is new may be that run's, so it is
# only named.
# Usage: check_leftovers.sh before|after LIST_FILE
set -euo pipefail
step=$1
list=$2
tmp=/tmp
home=${HOME:-/nonexistent}
# The sound server's, the toolkit's runtime folder, lintian's, the game's and its tests', Qt's
# temporary folders, the window manager's, the speech server's and the screen reader's.
watched() {
    shopt -s nullglob
    local entry
    for entry in "$tmp"/pulse-* "$tmp"/runtime-* "$tmp"/mldbm-elf-* "$tmp"/zorp-* "$tmp"/zorp_* \
        "$tmp"/qt_temp-* "$home"/.config/pulse "$home"/.config/zorp "$home"/.cache/openbox \
        "$home"/.cache/speech-dispatcher "$home"/.local/share/orca; do
        printf '%s\n' "$entry"
    done | sort
}

# The paths running processes have as their folder or open, and the sockets they listen on.
paths_in_use() {
    find /proc/[0-9]*/cwd /proc/[0-9]*/fd -maxdepth 1 -printf '%l\n' 2> /dev/null || true
    awk 'NR > 1 && $8 != "" { print $8 }' /proc/net/unix
}

# The test runs on the machine other than the one this is part of.
other_runs() {
    local pid=$$ ours=() line
    while [ "$pid" -gt 1 ]; do
        ours+=("$pid")
        pid=$(awk '/^PPid:/ { print $2 }' /proc/"$pid"/status 2> /dev/null) || break
    done
    for line in $(pgrep -x ctest || true); do
        [[ " ${ours[*]} " == *" $line "* ]] || printf '%s\n' "$line"
    done
}

case $step in
before)
    # In a new build folder ctest makes its Testing folder only after this has run.
    mkdir -p "$(dirname "$list")"
    watched > "$list"
    other_runs > "$list.others"
    ;;
after)
    [ -f "$list" ] || { echo "no list from before the tests: $list"; exit 1; }
    # A server that the last test stopped may still be on its way out.
    for attempt in 1 2 3 4 5; do
        left=()
        used=$(paths_in_use)
        while IFS= read -r entry; do
            grep -qxF -e "$entry" <<< "$used" || grep -qF -e "$entry/" <<< "$used" || left+=("$entry")
        done < <(comm -13 "$list" <(watched))
        [ ${#left[@]} = 0 ] && break
        sleep 1
    done
    others=$(sort -u "$list.others" <(other_runs) | tr '\n' ' ')
    rm -f "$list" "$list.others"
    if [ ${#left[@]} != 0 ]; then
        if [ -n "$others" ]; then
            echo "New since the tests began, perhaps from the test run beside this one (ctest $others):"
            printf '  %s\n' "${left[@]}"
            exit 0
        fi
        echo "The tests left behind:"
        printf '  %s\n' "${left[@]}"
        exit 1
    fi
    ;;
*)
    echo "usage: $0 before|after LIST_FILE"
    exit 2
    ;;
esac
