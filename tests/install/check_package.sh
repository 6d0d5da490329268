#!/usr/bin/env bash
# Installs the game into a temporary root, builds the .deb, unpacks it into another root, and
# validates what a desktop reads from each: the launcher, the catalogue entry and the icons.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_root() {
    local root=$1
    test -x "$root/usr/bin/zorp"
    desktop-file-validate "$root/usr/share/applications/zorp.desktop"
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.Zorp.metainfo.xml"
    grep -q '^Categories=Game;BoardGame;$' "$root/usr/share/applications/zorp.desktop"
    for size in 16 32 48 64 128; do
        local icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/zorp.png"
        # Width and height sit at bytes 16..23 of a PNG's header chunk.
        local dims
        dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
        [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || { echo "bad icon $icon: $dims"; exit 1; }
    done
}

DESTDIR="$work/installed" cmake --install "$build_dir" --prefix /usr > /dev/null
check_root "$work/installed"

(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" > /dev/null)
deb=$(ls "$work"/package/zorp_*.deb)
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6'
dpkg -x "$deb" "$work/unpacked"
check_root "$work/unpacked"

# The menu entry's command starts the game: it must still be running after a while.
command=$(sed -n 's/^Exec=//p' "$work/unpacked/usr/share/applications/zorp.desktop")
mkdir -p "$work/config"
status=0
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
    timeout 3 "$work/unpacked/usr/bin/$command" > "$work/run.log" 2>&1 || status=$?
[ "$status" = 124 ] || { echo "'$command' ended with $status"; cat "$work/run.log"; exit 1; }
grep -q '^; Zorp! v1.0' "$work/config/zorp/zorp.ini"
echo "install and package checks passed: $(basename "$deb")"
