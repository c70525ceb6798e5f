#!/usr/bin/env bash
# The options for scripts, with the real programs: -C runs each as if started in its folder, in
# a batch run and on the screens (its settings, work files and relative paths there, nothing in
# the folder it was started from, the same files as a run started there); and a tndr run is
# taken back by --restore and made again by a second --restore, byte for byte; a dry run writes
# the real run's reports and changes nothing else.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
[ -x "${RU_TOOLS:-}/make_demo" ] || { echo "no make_demo: skipped"; exit 77; }
elsewhere=$E2E_DIR/elsewhere
mkdir -p "$elsewhere"
case=""
nothing_elsewhere() {
  [ -z "$(ls -A "$elsewhere")" ] || e2e_fail "$case: left where it was started: $(ls -A "$elsewhere")"
}

# A batch run with -C writes what a run started in the folder writes.
for program in vssl tndr gmlw; do
  case="$program -C, batch"
  rm -rf "$E2E_DIR/here" "$E2E_DIR/there"
  "$RU_TOOLS/make_demo" "$E2E_DIR/here" >/dev/null
  "$RU_TOOLS/make_demo" "$E2E_DIR/there" >/dev/null
  (cd "$E2E_DIR/here" && "$RU_BIN/$program" --batch) </dev/null >"$E2E_DIR/here.out" 2>/dev/null ||
    e2e_fail "$case: the run in the folder failed"
  # Each -C starts from the one before; the output names files as the run in the folder does.
  (cd "$elsewhere" && "$RU_BIN/$program" -C "$E2E_DIR" --directory=there -b) </dev/null \
    >"$E2E_DIR/there.out" 2>"$E2E_DIR/there.err"
  [ $? = 0 ] || e2e_fail "$case: status $?: $(cat "$E2E_DIR/there.err")"
  cmp -s "$E2E_DIR/here.out" "$E2E_DIR/there.out" || e2e_fail "$case: $(cat "$E2E_DIR/there.out")"
  diff -r "$E2E_DIR/here" "$E2E_DIR/there" >/dev/null || e2e_fail "$case: other files written"
  nothing_elsewhere
done

# On the screens: tndr with -C finds its settings, its databases and its output there.
case="tndr -C, screens"
rm -rf "$E2E_DIR/mm"
"$RU_TOOLS/make_demo" "$E2E_DIR/mm" >/dev/null
cp -r "$E2E_DIR/mm" "$E2E_DIR/mm.before"
E2E_ARGS="-C '$E2E_DIR/mm'" e2e_start tndr "$elsewhere"
e2e_wait_for "Press any key to continue or <ESCAPE> to abort"
e2e_keys x
e2e_wait_for "SOUPS\\"
e2e_keys F5
e2e_wait_for "Please fill in the following parameters:"
e2e_keys Enter
e2e_wait_exit 30
[ "$E2E_STATUS" = 0 ] || e2e_fail "$case: status $E2E_STATUS"
e2e_screen | grep -qF "Your database(s) have been sorted and filtered." || e2e_fail "$case: no summary"
[ -s "$E2E_DIR/mm/TITLES.TXT" ] || e2e_fail "$case: no TITLES.TXT in the folder"
for db in SOUPS DESSERTS MAINS; do
  cmp -s "$E2E_DIR/mm.before/$db/INDEX.MME" "$E2E_DIR/mm/$db/INDEX.BAK" ||
    e2e_fail "$case: $db was not rewritten"
done
nothing_elsewhere

# Undone by --restore, made again by a second one; the restore names each folder.
case="tndr --restore"
for db in SOUPS DESSERTS MAINS; do cp "$E2E_DIR/mm/$db/INDEX.MME" "$E2E_DIR/$db.sorted"; done
for round in 1 2; do
  (cd "$elsewhere" && "$RU_BIN/tndr" -C "$E2E_DIR/mm" --restore) </dev/null >"$E2E_DIR/out" \
    2>"$E2E_DIR/err"
  [ $? = 0 ] || e2e_fail "$case $round: status $?: $(cat "$E2E_DIR/err")"
  [ "$(tail -n 1 "$E2E_DIR/out")" = "3 of 3 database folders restored." ] ||
    e2e_fail "$case $round: $(cat "$E2E_DIR/out")"
  for db in SOUPS DESSERTS MAINS; do
    index=$E2E_DIR/mm/$db/INDEX.MME backup=$E2E_DIR/mm/$db/INDEX.BAK
    old=$E2E_DIR/mm.before/$db/INDEX.MME sorted=$E2E_DIR/$db.sorted
    if [ "$round" = 1 ]; then
      cmp -s "$index" "$old" && cmp -s "$backup" "$sorted" || e2e_fail "$case: $db not undone"
    else
      cmp -s "$index" "$sorted" && cmp -s "$backup" "$old" || e2e_fail "$case: $db not made again"
    fi
    [ ! -e "$E2E_DIR/mm/$db/INDEX.NEW" ] || e2e_fail "$case: $db/INDEX.NEW left"
  done
done
cmp -s "$E2E_DIR/mm/TNDR.PRM" "$E2E_DIR/mm.before/TNDR.PRM" || e2e_fail "$case: settings changed"
nothing_elsewhere

# A dry run writes the reports that the real run then writes, says so in its summary's last line,
# and changes nothing else: no index, backup, settings or replace list, no file's time, nothing
# left behind.
files_and_times() { (cd "$1" && find . -type f -printf '%p %s %T@\n' | sort); }
dry_line="This was a dry run: no index was rewritten, and no database was changed."
for program in vssl tndr; do
  case="$program --dry-run"
  reports="TITLES.TXT"
  [ $program = vssl ] && reports="CAT.TXT NOCAT.TXT"
  rm -rf "$E2E_DIR/dry" "$E2E_DIR/real"
  "$RU_TOOLS/make_demo" "$E2E_DIR/dry" >/dev/null
  cp -a "$E2E_DIR/dry" "$E2E_DIR/real"
  files_and_times "$E2E_DIR/dry" >"$E2E_DIR/before"
  (cd "$elsewhere" && "$RU_BIN/$program" -C "$E2E_DIR/dry" --batch --dry-run) </dev/null \
    >"$E2E_DIR/dry.out" 2>"$E2E_DIR/dry.err" || e2e_fail "$case: status $?: $(cat "$E2E_DIR/dry.err")"
  (cd "$E2E_DIR/real" && "$RU_BIN/$program" -b) </dev/null >"$E2E_DIR/real.out" 2>/dev/null ||
    e2e_fail "$case: the real run failed"
  files_and_times "$E2E_DIR/dry" | grep -v -e "^./CAT.TXT " -e "^./NOCAT.TXT " -e "^./TITLES.TXT " |
    diff "$E2E_DIR/before" - >/dev/null || e2e_fail "$case: other files changed"
  for report in $reports; do
    cmp -s "$E2E_DIR/dry/$report" "$E2E_DIR/real/$report" || e2e_fail "$case: $report differs"
  done
  echo "$dry_line" >>"$E2E_DIR/real.out"
  cmp -s "$E2E_DIR/dry.out" "$E2E_DIR/real.out" || e2e_fail "$case: summary $(cat "$E2E_DIR/dry.out")"
  nothing_elsewhere
done

# gmlw, which changes no database, takes --dry-run and runs as ever.
case="gmlw --dry-run"
rm -rf "$E2E_DIR/dry" "$E2E_DIR/real"
"$RU_TOOLS/make_demo" "$E2E_DIR/dry" >/dev/null
cp -a "$E2E_DIR/dry" "$E2E_DIR/real"
(cd "$E2E_DIR/dry" && "$RU_BIN/gmlw" -bn) </dev/null >"$E2E_DIR/dry.out" 2>/dev/null ||
  e2e_fail "$case: status $?"
(cd "$E2E_DIR/real" && "$RU_BIN/gmlw" -b) </dev/null >"$E2E_DIR/real.out" 2>/dev/null ||
  e2e_fail "$case: the run without it failed"
diff -r "$E2E_DIR/dry" "$E2E_DIR/real" >/dev/null || e2e_fail "$case: other files written"
cmp -s "$E2E_DIR/dry.out" "$E2E_DIR/real.out" || e2e_fail "$case: summary $(cat "$E2E_DIR/dry.out")"

# A dry run needs --batch and is no restore.
case="--dry-run, usage"
for args in "vssl -n|option '--dry-run' needs --batch" \
  "tndr --restore --dry-run|option '--dry-run' cannot be used with --restore"; do
  command=${args%%|*} problem=${args#*|}
  # shellcheck disable=SC2086
  "$RU_BIN"/$command </dev/null >/dev/null 2>"$E2E_DIR/err"
  status=$?
  [ $status = 2 ] && [ "$(head -n 1 "$E2E_DIR/err")" = "${command%% *}: $problem" ] ||
    e2e_fail "$case: $command: status $status: $(cat "$E2E_DIR/err")"
done
echo ok
