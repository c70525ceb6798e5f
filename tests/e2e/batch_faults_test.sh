#!/usr/bin/env bash
# Batch runs of tndr on the demo databases where what they write cannot all be written: a
# file-size limit (ulimit -f) is a full disk ("error 61", status 1, the folder that hit it keeps
# its old index, the folder before it its new one, no work file left), and a summary or
# progress that cannot be written fails the run with status 1, the work done kept.
set -u
[ -x "${RU_BIN:-}/tndr" ] || { echo "no tndr at '${RU_BIN:-}'"; exit 77; }
[ -x "${RU_TOOLS:-}/make_demo" ] || { echo "no make_demo: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $case: $*"; exit 1; }

# The demo with both options on: the sort of each database, then the titles list.
fresh() {
  rm -rf "$dir/run"
  "$RU_TOOLS/make_demo" "$dir/run" >/dev/null || fail "make_demo failed"
  {
    printf '%s\r\n' Y Y Y N Y Y '' '.\' "$@"
    for _ in $(seq $((90 - $#))); do printf '\r\n'; done
  } >"$dir/run/TNDR.PRM"
  for db in SOUPS MAINS; do cp "$dir/run/$db/INDEX.MME" "$dir/$db.old"; done
}
no_work_files() {
  local left
  left=$(cd "$dir/run" && ls -A | grep -i '^TMP001\.' || true)
  [ -z "$left" ] || fail "left in the current folder: $left"
}

case="a file-size limit"
# 7 KiB: MAINS's index (6,340 bytes) can be written again, SOUPS's (7,608) cannot.
fresh 'MAINS\' 'SOUPS\'
(cd "$dir/run" && ulimit -f 7 && exec "$RU_BIN/tndr" --batch) </dev/null >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" = 1 ] || fail "exit status $status: $(cat "$dir/err")"
grep -qx 'tndr: error 61 in section 3200: Disk full' "$dir/err" || fail "$(cat "$dir/err")"
grep -qx 'tndr: while working on SOUPS\\INDEX.NEW' "$dir/err" || fail "$(cat "$dir/err")"
cmp -s "$dir/run/SOUPS/INDEX.MME" "$dir/SOUPS.old" || fail "SOUPS lost its index"
[ ! -e "$dir/run/SOUPS/INDEX.BAK" ] || fail "SOUPS has a backup"
cmp -s "$dir/run/MAINS/INDEX.BAK" "$dir/MAINS.old" || fail "MAINS has not its old index as backup"
cmp -s "$dir/run/MAINS/INDEX.MME" "$dir/MAINS.old" && fail "MAINS was not rewritten"
[ ! -s "$dir/out" ] || fail "a summary after the failure: $(cat "$dir/out")"
no_work_files

# Each case: how standard output and error are redirected, then the last line of standard error
# ("" when nothing can be said there).
cases=(
  ">/dev/full|tndr: write error: No space left on device"
  ">&-|tndr: write error: Bad file descriptor"
  ">/dev/null 2>/dev/full|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r case said <<<"$entry"
  fresh 'SOUPS\' 'MAINS\'
  (cd "$dir/run" && eval "exec \"\$RU_BIN/tndr\" --batch </dev/null 2>\"\$dir/err\" $case")
  status=$?
  [ "$status" = 1 ] || fail "exit status $status: $(cat "$dir/err")"
  [ "$(tail -n 1 "$dir/err")" = "$said" ] || fail "stderr: $(cat "$dir/err")"
  for db in SOUPS MAINS; do
    cmp -s "$dir/run/$db/INDEX.BAK" "$dir/$db.old" || fail "$db was not rewritten"
  done
  [ -s "$dir/run/TITLES.TXT" ] || fail "no titles list"
  no_work_files
done
echo ok
