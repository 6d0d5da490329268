#!/usr/bin/env bash
# Installs the game into a temporary root, builds the .deb, unpacks it into another root, and
# validates what a desktop reads from each: the launcher, the catalogue entry and the icons.
# The .deb must pass lintian without an error or a warning.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build_dir=$1
source_dir=$2
app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$*"
    exit 1
}

check_root() {
    local root=$1
    test -x "$root/usr/games/zorp" || fail "no game in $root/usr/games"
    local launcher="$root/usr/share/applications/zorp.desktop"
    desktop-file-validate "$launcher"
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
    grep -q '^Categories=Game;BoardGame;$' "$launcher"
    grep -qx "Exec=/usr/games/zorp" "$launcher" || fail "launcher: $(grep ^Exec= "$launcher")"
    for size in 16 32 48 64 128; do
        local icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/zorp.png"
        # Width and height sit at bytes 16..23 of a PNG's header chunk.
        local dims
        dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
        [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || fail "bad icon $icon: $dims"
    done
    local page="$root/usr/share/man/man6/zorp.6.gz"
    # man prints what groff warns about; a clean page prints nothing.
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page: $warnings"
    zcat "$page" | grep -q '^\.SH OPTIONS' || fail "manual page without options"
}

DESTDIR="$work/installed" cmake --install "$build_dir" --prefix /usr > /dev/null
check_root "$work/installed"

(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" > /dev/null)
deb=$(ls "$work"/package/zorp_*.deb)
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6'
dpkg -x "$deb" "$work/unpacked"
check_root "$work/unpacked"

# Every tag of level warning or error fails; the informational ones are shown.
lintian --display-info --fail-on error,warning "$deb" 2> "$work/lintian.err" ||
    fail "lintian: $(cat "$work/lintian.err")"

# The placeholders for the game's home are set in one place, CMakeLists.txt, and used from there.
placeholders=$(grep -rIl --exclude-dir=.git --exclude-dir='build*' \
    -e 'org\.example\.Zorp' -e 'example\.org' "$source_dir" | grep -vx "$source_dir/CMakeLists.txt" || true)
[ -z "$placeholders" ] || fail "placeholders outside CMakeLists.txt: $placeholders"

# The menu entry's command starts the game: it must still be running after a while.
command=$(sed -n 's/^Exec=//p' "$work/unpacked/usr/share/applications/zorp.desktop")
mkdir -p "$work/config"
status=0
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
    timeout 3 "$work/unpacked$command" > "$work/run.log" 2>&1 || status=$?
[ "$status" = 124 ] || { echo "'$command' ended with $status"; cat "$work/run.log"; exit 1; }
# The timeout's SIGTERM ended it as a logout would: it saved its settings as a confirmed quit
# does, which leaves no banner line.
[ "$(head -n 1 "$work/config/zorp/zorp.ini")" = $'[Zorp!]\r' ] &&
    ! grep -q '^; Zorp! v1.0' "$work/config/zorp/zorp.ini" ||
    { echo "no settings saved at SIGTERM:"; cat -A "$work/config/zorp/zorp.ini"; exit 1; }
echo "install and package checks passed: $(basename "$deb")"
