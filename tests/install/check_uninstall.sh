#!/usr/bin/env bash
# `make install` twice into a prefix where some folders are there already, one of them empty,
# then `make uninstall`: every installed file goes, and of the folders exactly those the first
# install made; the ones that were there before stay, empty or not.
# Usage: check_uninstall.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d "$build_dir/uninstall.XXXXXX")
# The build folder's own notes of an install are put back as they were.
saved=()
for note in install_manifest.txt install_folders.txt; do
    [ -f "$build_dir/$note" ] && cp -p "$build_dir/$note" "$work/$note" && saved+=("$note")
done
restore() {
    rm -f "$build_dir/install_manifest.txt" "$build_dir/install_folders.txt"
    for note in "${saved[@]}"; do cp -p "$work/$note" "$build_dir/$note"; done
    rm -rf "$work"
}
trap restore EXIT

fail() {
    echo "$*"
    exit 1
}

root=$work/root
prefix=$root/usr/local
mkdir -p "$prefix/share/applications" "$prefix/share/icons/hicolor"
touch "$prefix/share/icons/hicolor/index.theme"
folders_of() { (cd "$1" && find . -type d | sort); }
before=$(folders_of "$root")

# A make of its own; the build is there already, and no sudo is needed for a folder of its own.
unset MAKEFLAGS MFLAGS MAKELEVEL
run_make() {
    make -C "$source_dir" -o build "$@" BUILD_DIR="$build_dir" PREFIX="$prefix" SUDO= \
        > "$work/make.log" 2>&1 || { cat "$work/make.log"; fail "make $* failed"; }
}
run_make install
test -x "$prefix/games/zorp" || fail "make install put no game in $prefix/games"
test -f "$prefix/share/applications/zorp.desktop" || fail "make install put no launcher"
run_make install
run_make uninstall

left=$(cd "$root" && find . ! -type d | sort)
[ "$left" = ./usr/local/share/icons/hicolor/index.theme ] || fail "make uninstall left files: $left"
after=$(folders_of "$root")
[ "$after" = "$before" ] ||
    fail "folders before the install and after the uninstall:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
echo "make uninstall removes what make install made, and only that"
