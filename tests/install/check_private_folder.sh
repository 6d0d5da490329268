#!/usr/bin/env bash
# The hostile starts with the program in a folder that only root may enter, as it is in a clone
# in root's home folder: the rows that start it as a plain user must run all the same, and
# leave nothing behind.
# Usage: check_private_folder.sh BUILD_DIR PYTHON SCENARIO PROGRAM MEDIA_DIR
set -euo pipefail
build_dir=$1
python=$2
scenario=$3
program=$4
media=$5
[ "$(id -u)" = 0 ] || { echo "a plain user's run starts no one else: skipped"; exit 77; }
work=$(mktemp -d "$build_dir/private.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 0700 "$work"
cp -p "$program" "$work/zorp"
"$python" "$scenario" --program "$work/zorp" --media "$media"
