# Each program on a read-only database folder, then in a read-only current folder (its database
# and output folders writable), on a real disk in a real terminal. A program that would rewrite
# the read-only database refuses it at the path check ("[Can not write to this path]", on the
# screen and in a batch run's line); where a program must write in the current folder, it ends
# in the error report with "Permission denied". No database, settings file or backup changes;
# the finder, which only reads the databases, runs to its summary.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/../support/fault_mounts.sh" || exit 1
fault_private_mounts "$@"
fault_init

# A settings file naming the demo's three databases and the output folder OUT\.
settings() {
  local file=$1
  shift
  {
    printf '%s\r\n' "$@" 'OUT\' 'SOUPS\' 'DESSERTS\' 'MAINS\'
    for _ in $(seq 87); do printf '\r\n'; done
  } >"$file"
}

options() {
  case $1 in
    vssl) echo "Y Y Y N Y Y Y" ;;
    tndr) echo "Y Y Y N Y Y ~" ;;
    gmlw) echo "Y Y N N Y N" ;;
  esac
}

upper() { echo "$1" | tr a-z A-Z; }

# Title screen, path check, parameter screen; then the end of the run.
run_program() {
  e2e_start "$1" "$2"
  e2e_wait_for "Press any key to continue"
  e2e_keys Space
  e2e_wait_for "Please enter the paths for the following Files:"
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  e2e_keys Enter
  e2e_wait_exit 30
}

expect_report() {
  local code=$1 section=$2 text=$3
  [ "$E2E_STATUS" = 1 ] || e2e_fail "$E2E_SESSION ended with status $E2E_STATUS"
  e2e_screen | grep -qF "An error has occured:  $code ,in section:  $section" ||
    e2e_fail "no report of error $code in section $section"
  e2e_screen | grep -qF "The error reported was: \"$text\"" || e2e_fail "the report does not say $text"
}

# A read-only database folder: the first one, so no other folder is processed before.
for program in vssl tndr gmlw; do
  run="$E2E_DIR/db-$program"
  "$RU_TOOLS/make_demo" "$run" >/dev/null || e2e_fail "make_demo failed"
  # shellcheck disable=SC2046
  settings "$run/$(upper $program).PRM" $(options $program)
  mkdir "$run/OUT"
  echo "an earlier backup" >"$run/SOUPS/INDEX.BAK"
  fault_read_only "$run/SOUPS"
  before=$(fault_sums "$run/SOUPS"; fault_sums "$run/DESSERTS"; fault_sums "$run/MAINS")
  case $program in
    vssl | tndr)
      (cd "$run" && "$RU_BIN/$program" --batch) </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
      status=$?
      [ "$status" = 1 ] || e2e_fail "$program --batch ended with status $status"
      [ "$(head -n 1 "$E2E_DIR/err")" = "$program: Database File  1: SOUPS\ [Can not write to this path]" ] ||
        e2e_fail "$program --batch said: $(cat "$E2E_DIR/err")"
      e2e_start "$program" "$run"
      e2e_wait_for "Press any key to continue"
      e2e_keys Space
      e2e_wait_for "Please enter the paths for the following Files:"
      e2e_keys F5
      e2e_wait_for "You can not proceed until all path errors have been corrected!"
      e2e_screen | grep -F 'Database File  1: SOUPS\' | grep -qF '[Can not write to this path]' ||
        e2e_fail "$program: no message behind the read-only folder"
      e2e_keys Escape
      e2e_wait_exit 30
      [ "$E2E_STATUS" = 0 ] || e2e_fail "$program ended with status $E2E_STATUS"
      ;;
    gmlw)
      run_program "$program" "$run"
      [ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"
      e2e_screen | grep -qF "A report has been saved in: OUT\\DUPES.TXT" || e2e_fail "gmlw: no summary"
      ;;
  esac
  after=$(fault_sums "$run/SOUPS"; fault_sums "$run/DESSERTS"; fault_sums "$run/MAINS")
  [ "$before" = "$after" ] || e2e_fail "$program changed a database: $(diff <(echo "$before") <(echo "$after"))"
  # The settings were saved whole before the processing started, in the writable current folder.
  lines=98
  [ "$program" = gmlw ] && lines=97
  [ "$(wc -l <"$run/$(upper $program).PRM")" = "$lines" ] || e2e_fail "$program: settings file cut"
  [ "$(e2e_line "$run/$(upper $program).PRM" $((lines - 89)))" = 'SOUPS\' ] ||
    e2e_fail "$program: settings file lost its first database"
done

# A read-only current folder: the settings file cannot be saved (the run goes on), and the first
# file the processing makes there (the replace list, the work file) is refused.
for program in vssl tndr gmlw; do
  data="$E2E_DIR/data-$program"
  here="$E2E_DIR/here-$program"
  "$RU_TOOLS/make_demo" "$data" >/dev/null || e2e_fail "make_demo failed"
  mkdir -p "$here" "$E2E_DIR/out-$program"
  # shellcheck disable=SC2046
  settings "$here/$(upper $program).PRM" $(options $program)
  mkdir "$here/SOUPS" "$here/DESSERTS" "$here/MAINS" "$here/OUT"
  fault_read_only "$here"
  for db in SOUPS DESSERTS MAINS; do fault_bind "$data/$db" "$here/$db"; done
  fault_bind "$E2E_DIR/out-$program" "$here/OUT"
  before=$(fault_sums "$here")
  run_program "$program" "$here"
  case $program in
    vssl) expect_report 70 3100 "Permission denied" ;;
    tndr) expect_report 70 3200 "Permission denied" ;;
    gmlw) expect_report 70 3100 "Permission denied" ;;
  esac
  after=$(fault_sums "$here")
  # Only the zapper's report, made before the replace list is opened, may stand there, empty.
  extra=$(diff <(echo "$before") <(echo "$after") | grep '^>' || true)
  if [ -n "$extra" ] && [ "$program:$extra" != "vssl:> d41d8cd98f00b204e9800998ecf8427e  ./OUT/CAT.TXT" ]; then
    e2e_fail "$program changed files: $(diff <(echo "$before") <(echo "$after"))"
  fi
  [ -z "$(diff <(echo "$before") <(echo "$after") | grep '^<' || true)" ] ||
    e2e_fail "$program changed or lost files: $(diff <(echo "$before") <(echo "$after"))"
done
echo "ok"
