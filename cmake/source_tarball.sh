#!/usr/bin/env bash
# The source tarball: the tracked files (every file, build/ aside, where the tree is no git work
# tree, as in an unpacked tarball) under one folder named for the tarball. Names in byte order,
# one owner, the modes without the umask's say and SOURCE_DATE_EPOCH as every date, so the same
# files give the same bytes.
# Usage (from the top of the tree): source_tarball.sh OUT.tar.gz
set -euo pipefail
out=$1
folder=$(basename "$out" .tar.gz)
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set: every file gets it as its date}"
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
  list() { git ls-files -z; }
else
  list() { find . -path ./build -prune -o -type f -printf '%P\0'; }
fi
mkdir -p "$(dirname "$out")"
list | LC_ALL=C sort -z |
  tar --create --null --files-from=- --format=gnu --transform "s|^|$folder/|" \
    --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode='u+rw,go=u-w' |
  gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"
echo "$out"
