#!/usr/bin/env bash
# Installs the game into a temporary root, builds the .deb, unpacks it into another root, and
# validates what a desktop reads from each: the launcher, the catalogue entry, the icons and the
# sample skins. The .deb must come out byte for byte the same when built twice, carry a
# hardened program, recommend a sound library, and give lintian nothing to say even when pedantic.
# A build without Debian's flags (a sanitizer or Debug build) is not checked for hardening,
# and lintian may say so, but nothing else.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR APP_ID HARDENED (ON or OFF)
set -euo pipefail
build_dir=$1
source_dir=$2
app_id=$3
hardened=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the tools it runs leave in the temporary folder goes with the work folder.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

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
    for size in 16 32 48 64 128 256; do
        local icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/zorp.png"
        # Width and height sit at bytes 16..23 of a PNG's header chunk.
        local dims
        dims=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
        [ "$dims" = "$size $size" ] || fail "bad icon $icon: $dims"
    done
    grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/zorp.svg" || fail "no SVG icon"
    local skins="$root/usr/share/games/zorp/skins"
    for skin in meadow night; do
        for file in $skin.zrp ${skin}1.gif ${skin}2.gif ${skin}3.gif ${skin}h.gif; do
            test -s "$skins/$file" || fail "no sample skin file $skins/$file"
        done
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

# Packaged twice, in folders of different names at different times: the same bytes.
for run in package package-again; do
    (cd "$work" && umask 022 && cpack --config "$build_dir/CPackConfig.cmake" -B "$work/$run" > /dev/null)
    sleep 1
done
deb=$(ls "$work"/package/zorp_*.deb)
cmp "$deb" "$work/package-again/$(basename "$deb")" || fail "two builds of the .deb differ"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6'
# The sound libraries are opened at run time, so only this names them.
recommends=$(dpkg-deb --field "$deb" Recommends)
[ "$recommends" = "libpulse0 | libasound2" ] || fail "Recommends: $recommends"
dpkg -x "$deb" "$work/unpacked"
check_root "$work/unpacked"

# Built with Debian's hardening: full RELRO, the stack protector, fortified calls; and
# stripped as Debian strips, with no compiler notes left.
# Each listing is read whole first: grep -q stopping early would end readelf with SIGPIPE.
program="$work/unpacked/usr/games/zorp"
sections=$(readelf -S -W "$program")
! grep -q '\.comment' <<< "$sections" || fail "a .comment section is left"
if [ "$hardened" = ON ]; then
    segments=$(readelf -l -W "$program")
    dynamic=$(readelf -d -W "$program")
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q GNU_RELRO <<< "$segments" || fail "no RELRO segment"
    grep -q 'FLAGS.*BIND_NOW' <<< "$dynamic" || fail "not linked with -z now"
    grep -q ' __stack_chk_fail@' <<< "$symbols" || fail "no stack protector"
    grep -qE ' __[a-z]+_chk@' <<< "$symbols" || fail "no fortified calls"
    unhardened='^$'
else
    echo "a build without Debian's flags: its hardening is not checked"
    unhardened=' hardening-no-(bindnow|fortify-functions) '
fi

# Not a single tag, pedantic and informational ones included.
lintian --pedantic --display-info --fail-on none "$deb" > "$work/lintian.out" 2>&1 ||
    fail "lintian did not run: $(cat "$work/lintian.out")"
tags=$(grep -E '^[EWIPX]: ' "$work/lintian.out" | grep -vE "$unhardened" || true)
[ -z "$tags" ] || fail "lintian: $tags"

# The placeholders for the game's home are set in one place, CMakeLists.txt, and used from there;
# only the source package's files, which no build writes, spell the mail address out, the same.
# Only the source counts: what git tracks or would, never build or package output.
cd "$source_dir"
spelled_out='^(\./)?(CMakeLists\.txt|debian/(control|changelog|copyright))$'
if sources=$(git ls-files --cached --others --exclude-standard 2>/dev/null); then
    placeholders=$(printf '%s\n' "$sources" | xargs -r -d '\n' grep -lI \
        -e 'org\.example\.Zorp' -e 'example\.org' -- 2>/dev/null | grep -vE "$spelled_out" || true)
else
    placeholders=$(grep -rIl --exclude-dir=.git --exclude-dir='build*' --exclude-dir=_CPack_Packages \
        -e 'org\.example\.Zorp' -e 'example\.org' . | grep -vE "$spelled_out" || true)
fi
email=$(sed -n 's/^set(ZORP_CONTACT_EMAIL \(.*\))$/\1/p' CMakeLists.txt)
for file in debian/control debian/changelog debian/copyright; do
    grep -qF "Zorp! developers <$email>" "$file" || fail "$file does not name Zorp! developers <$email>"
done
cd "$work"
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
