#!/usr/bin/env bash
# Zips one folder with the same bytes for the same files: names in byte order, SOURCE_DATE_EPOCH
# (in UTC) as every file's date, and no extra fields (owners, other dates).
# Usage: folder_zip.sh PARENT FOLDER OUT.zip
set -euo pipefail
parent=$1 folder=$2 out=$3
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set: every file gets it as its date}"
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
cd "$parent"
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$out.tmp"
find "$folder" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$out.tmp" -@
mv "$out.tmp" "$out"
echo "$out"
