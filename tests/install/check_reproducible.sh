#!/usr/bin/env bash
# The package from two fresh clones of the last commit, in two folders, under two umasks, one
# after the other: `make deb` in both must give the same bytes, and so must the source package's
# build (dpkg-buildpackage, binary only in one clone, source and binary with the tests that
# need no display in the other). Its .deb
# carries what make deb's does: the same files with the same modes, the same dependencies; the
# program is hardened beyond Debian's defaults and holds no build path; lintian, pedantic, says
# nothing of the .dsc, the .changes or the .debs.
# Usage: check_reproducible.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2

fail() {
    echo "$*"
    exit 1
}

git -C "$source_dir" rev-parse -q --verify HEAD > /dev/null 2>&1 ||
    { echo "not a git checkout, nothing to clone: skipped"; exit 77; }
work=$(mktemp -d "$build_dir/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
# Each build finds its own time, from its clone's commit or its changelog, and is a make of its
# own, not a part of the one that may have started the tests.
unset SOURCE_DATE_EPOCH MAKEFLAGS MFLAGS MAKELEVEL DEB_BUILD_OPTIONS

# ctest shows a test's output only at its end; a terminal, where there is one, hears at once.
say() {
    echo "$*"
    { echo "check_reproducible: $*" > /dev/tty; } 2> /dev/null || true
}
with_source_package=yes
command -v dpkg-buildpackage > /dev/null && command -v dh > /dev/null ||
    { with_source_package=no; echo "no dpkg-buildpackage or debhelper: the source package is not built"; }
say "builds the package from two fresh clones (make deb, then dpkg-buildpackage, in each): about 3 minutes"

build_clone() {
    local run=$1 mask=$2 dpkg_options=$3 build_options=$4
    (
        umask "$mask"
        git clone -q --no-hardlinks "$source_dir" "$work/$run/zorp"
        cd "$work/$run/zorp"
        make deb JOBS=4 > "$work/$run/make.log" 2>&1 ||
            { tail -n 40 "$work/$run/make.log"; fail "make deb failed in clone $run"; }
        [ "$with_source_package" = no ] ||
            DEB_BUILD_OPTIONS="parallel=4 $build_options" dpkg-buildpackage -us -uc $dpkg_options \
                > "$work/$run/dpkg.log" 2>&1 ||
            { tail -n 40 "$work/$run/dpkg.log"; fail "dpkg-buildpackage $dpkg_options failed in clone $run"; }
    )
}
build_clone one 0022 -b nocheck
build_clone two 0002 "" ""

same_bytes() {
    local first=$1 second=$2 what=$3
    cmp -s "$first" "$second" && return
    if command -v diffoscope > /dev/null; then
        diffoscope --text - "$first" "$second" | head -n 80 || true
    else
        diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
        diff <(dpkg-deb --ctrl-tarfile "$first" | tar -xO ./md5sums) \
            <(dpkg-deb --ctrl-tarfile "$second" | tar -xO ./md5sums) || true
    fi
    fail "$what from the two clones differ"
}
deb_name=zorp_1.0_amd64.deb
make_deb=$work/one/zorp/build/package/$deb_name
same_bytes "$make_deb" "$work/two/zorp/build/package/$deb_name" "make deb's packages"
echo "make deb: the same bytes from both clones"

# No build path in the program, even in its debug information; and every unit of the game's own
# compiled with stack clash and control-flow protection, as the compiler noted in it.
program=$work/one/zorp/build/zorp
! grep -qaF "$work" "$program" || fail "the build path is in $program"
producers=$(readelf --debug-dump=info "$program" | grep DW_AT_producer | grep -F 'C++20' | sort -u)
[ -n "$producers" ] || fail "no compiler notes in the debug information of $program"
for flag in -fstack-clash-protection -fcf-protection; do
    ! grep -vqe "$flag" <<< "$producers" || fail "compiled without $flag: $(grep -ve "$flag" <<< "$producers" | head -n 1)"
done
mkdir "$work/unpacked"
dpkg -x "$make_deb" "$work/unpacked"
! grep -qaF "$work" "$work/unpacked/usr/games/zorp" || fail "the build path is in the packaged program"
if command -v hardening-check > /dev/null; then
    hardening-check "$work/unpacked/usr/games/zorp" || fail "hardening-check"
fi

[ "$with_source_package" = yes ] || exit 0
dpkg_deb=$work/one/$deb_name
same_bytes "$dpkg_deb" "$work/two/$deb_name" "dpkg-buildpackage's packages"
echo "dpkg-buildpackage: the same bytes from both clones"

# The files, their modes and owners, the control fields, and every file but the program, which
# is stripped another way, byte for byte as make deb's.
listing() { dpkg-deb -c "$1" | awk '$6 != "./" { print $1, $2, $6 }'; }
diff <(listing "$make_deb") <(listing "$dpkg_deb") || fail "the two ways to the .deb give other files"
for field in Package Version Architecture Maintainer Section Priority Depends Recommends Description; do
    [ "$(dpkg-deb --field "$make_deb" "$field")" = "$(dpkg-deb --field "$dpkg_deb" "$field")" ] ||
        fail "$field differs: '$(dpkg-deb --field "$make_deb" "$field")' and '$(dpkg-deb --field "$dpkg_deb" "$field")'"
done
sums() { dpkg-deb --ctrl-tarfile "$1" | tar -xO ./md5sums | grep -v ' usr/games/zorp$'; }
diff <(sums "$make_deb") <(sums "$dpkg_deb") || fail "the two ways to the .deb give other contents"

# The full build's changes name the .dsc, the source and both .debs (the game's and its debug
# symbols'); lintian reads each of them.
changes=$work/two/zorp_1.0_amd64.changes
grep -q '^100% tests passed' "$work/two/dpkg.log" || fail "the source package's build ran no tests"
for file in zorp_1.0.dsc zorp_1.0.tar.xz "$deb_name" zorp-dbgsym_1.0_amd64.deb; do
    grep -q " $file\$" "$changes" || fail "$changes does not list $file"
done
for target in "$changes" "$work/one/zorp_1.0_amd64.changes"; do
    lintian --pedantic --display-info --fail-on none "$target" > "$work/lintian.out" 2>&1 ||
        fail "lintian did not run: $(cat "$work/lintian.out")"
    tags=$(grep -E '^[EWIPX]: ' "$work/lintian.out" || true)
    [ -z "$tags" ] || fail "lintian on $(basename "$target"): $tags"
done
echo "the source package builds the same .deb as make deb, and lintian has nothing to say"
