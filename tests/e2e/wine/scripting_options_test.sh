#!/usr/bin/env bash
# The Windows tndr under wine, from a script: -C with a Windows path runs it in that folder (its
# JSON summary names the folders by their Windows paths), --restore takes the sort back and a
# second --restore makes it again byte for byte, and a -C folder that is not there is status 2.
set -u
[ -x "${RU_TOOLS:-}/make_demo" ] || { echo "no make_demo: skipped"; exit 77; }
[ -n "${RU_RUNNER:-}" ] || { echo "no runner for the Windows programs: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
tndr() { "$RU_RUNNER" "$RU_BIN/tndr${RU_EXE_SUFFIX:-}" "$@" </dev/null; }

"$RU_TOOLS/make_demo" "$dir/mm" >/dev/null
cp -r "$dir/mm" "$dir/before"
mm="Z:${dir//\//\\}\\mm"
(cd / && tndr -C "$mm" --batch --summary=json >"$dir/out" 2>"$dir/err") ||
  fail "batch run: $(cat "$dir/err")"
grep -qF "\"path\":\"${mm//\\/\\\\}\\\\SOUPS\"" "$dir/out" || fail "summary: $(cat "$dir/out")"
for db in SOUPS DESSERTS MAINS; do cp "$dir/mm/$db/INDEX.MME" "$dir/$db.sorted"; done
for round in 1 2; do
  tndr -C "$mm" --restore >"$dir/out" 2>"$dir/err" || fail "restore $round: $(cat "$dir/err")"
  for db in SOUPS DESSERTS MAINS; do
    if [ "$round" = 1 ]; then want=$dir/before/$db/INDEX.MME; else want=$dir/$db.sorted; fi
    cmp -s "$dir/mm/$db/INDEX.MME" "$want" || fail "restore $round: $db/INDEX.MME"
  done
done
tndr -C "$mm\\NOWHERE" --batch >"$dir/out" 2>"$dir/err"
[ $? = 2 ] || fail "a missing -C folder: status $?"
grep -q "^tndr: cannot change to folder '" "$dir/err" || fail "a missing -C folder: $(cat "$dir/err")"
echo ok
