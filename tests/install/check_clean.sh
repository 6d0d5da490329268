#!/usr/bin/env bash
# After `make deb`, and a package made from the source folder itself as a bare cpack does,
# `make clean` leaves the tree as git has it: nothing untracked, nothing ignored. Works on a
# copy of the sources in a repository of its own, so the build in use is left alone.
# Usage: check_clean.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the tools it runs leave in the temporary folder goes with the work folder.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

fail() {
    echo "$*"
    exit 1
}

cd "$source_dir"
sources=$(git ls-files --cached --others --exclude-standard 2>/dev/null) ||
    { echo "not a git checkout, nothing to compare with: skipped"; exit 77; }
tree="$work/zorp"
mkdir "$tree"
# Files deleted but not yet committed are not part of the sources.
printf '%s\n' "$sources" | while IFS= read -r file; do [ -e "$file" ] && printf '%s\n' "$file"; done |
    tar -cf - --verbatim-files-from -T - | tar -xf - -C "$tree"

# ctest shows a test's output only at its end; a terminal, where there is one, hears at once.
message="builds the game again in a copy of the sources, for make deb and make clean: about 40 seconds"
echo "$message"
{ echo "check_clean: $message" > /dev/tty; } 2> /dev/null || true

cd "$tree"
# A make of its own, not a part of the one that may have started the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
git init -q
git add -A
git -c user.name=check -c user.email=check@localhost commit -qm "the sources"

make deb JOBS=4 > "$work/deb.log" 2>&1 || { tail -n 40 "$work/deb.log"; fail "make deb failed"; }
test -f build/package/zorp_1.0_amd64.deb || fail "make deb left no build/package/zorp_1.0_amd64.deb"
[ -z "$(git status --porcelain --untracked-files=all)" ] ||
    fail "make deb left files git does not ignore: $(git status --porcelain --untracked-files=all)"
cpack --config build/CPackConfig.cmake > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
test -f zorp_1.0_amd64.deb || fail "a bare cpack made no package in the source folder"

make clean > /dev/null
left=$(git status --porcelain --ignored --untracked-files=all)
[ -z "$left" ] || fail "make clean left: $left"
echo "make clean leaves the tree as git has it"
