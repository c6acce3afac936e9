#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layer check on a copy of the tree with one include planted against the layers: passes when
# the check fails and names the planted line. Usage: planted.sh SOURCE_DIR FILE HEADER
set -euo pipefail
source=$1 file=$2 header=$3
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source/src" "$source/db" "$source/host" "$copy/"
echo "#include \"$header\"" >>"$copy/$file"
line=$(wc -l <"$copy/$file")
if output=$("$source/scripts/check-layers.sh" "$copy" 2>&1); then
  echo "the check passed a tree where $file includes \"$header\"" >&2
  exit 1
fi
echo "$output"
grep -qF "$file:$line:" <<<"$output"
