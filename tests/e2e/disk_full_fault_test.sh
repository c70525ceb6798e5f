# The zapper and the sorter with their second database on a disk with room for one page, so only
# part of INDEX.NEW can be written there: the error report says "Disk full", that folder keeps
# its index and its old backup beside the half-written INDEX.NEW, the first folder has its new
# index and backup, the third is untouched. Once there is room again, the next run rebuilds the
# folder and the partial INDEX.NEW is gone.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/../support/fault_mounts.sh" || exit 1
fault_private_mounts "$@"
fault_init

settings() {
  local file=$1
  shift
  {
    printf '%s\r\n' "$@" '.\' 'SOUPS\' 'DESSERTS\' 'MAINS\'
    for _ in $(seq 87); do printf '\r\n'; done
  } >"$file"
}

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

for program in vssl tndr; do
  run="$E2E_DIR/$program"
  disk="$E2E_DIR/disk-$program"
  "$RU_TOOLS/make_demo" "$run" >/dev/null || e2e_fail "make_demo failed"
  # The zapper without search/replace, so no category is asked for.
  case $program in
    vssl) settings "$run/VSSL.PRM" Y Y N Y Y Y Y ;;
    tndr) settings "$run/TNDR.PRM" N Y Y N Y Y '' ;;
  esac
  case $program in vssl) section=3100 ;; tndr) section=3200 ;; esac
  echo "an earlier backup" >"$run/DESSERTS/INDEX.BAK"
  for db in SOUPS DESSERTS MAINS; do cp "$run/$db/INDEX.MME" "$E2E_DIR/$program-$db.old"; done
  mains=$(fault_sums "$run/MAINS")

  fault_small_disk "$disk"
  mkdir "$disk/DESSERTS"
  cp -a "$run/DESSERTS/." "$disk/DESSERTS/"
  fault_bind "$disk/DESSERTS" "$run/DESSERTS"
  fault_fill_disk "$disk" 4096

  run_program "$program" "$run"
  [ "$E2E_STATUS" = 1 ] || e2e_fail "$program ended with status $E2E_STATUS on a full disk"
  e2e_screen | grep -qF "An error has occured:  61 ,in section:  $section" ||
    e2e_fail "$program: no report of error 61 in section $section"
  e2e_screen | grep -qF 'The error reported was: "Disk full"' || e2e_fail "$program: not Disk full"

  cmp -s "$run/DESSERTS/INDEX.MME" "$E2E_DIR/$program-DESSERTS.old" ||
    e2e_fail "$program: the index on the full disk changed"
  [ "$(cat "$run/DESSERTS/INDEX.BAK")" = "an earlier backup" ] ||
    e2e_fail "$program: the backup on the full disk changed"
  written=$(wc -c <"$run/DESSERTS/INDEX.NEW") || e2e_fail "$program: no INDEX.NEW was started"
  [ "$written" -gt 0 ] && [ "$written" -lt "$(wc -c <"$run/DESSERTS/INDEX.MME")" ] ||
    e2e_fail "$program: INDEX.NEW holds $written bytes, not part of the index"
  cmp -s "$run/SOUPS/INDEX.BAK" "$E2E_DIR/$program-SOUPS.old" ||
    e2e_fail "$program: the first folder has not the old index as its backup"
  [ "$(wc -c <"$run/SOUPS/INDEX.MME")" = "$(wc -c <"$run/SOUPS/INDEX.BAK")" ] ||
    e2e_fail "$program: the first folder's new index has another length"
  [ ! -e "$run/SOUPS/INDEX.NEW" ] || e2e_fail "$program: INDEX.NEW left in the first folder"
  [ "$(fault_sums "$run/MAINS")" = "$mains" ] || e2e_fail "$program: the third folder changed"

  # Room again: the next run rebuilds the folder, whatever INDEX.NEW the failed one left.
  rm "$disk/filler"
  run_program "$program" "$run"
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$program ended with status $E2E_STATUS with room on the disk"
  cmp -s "$run/DESSERTS/INDEX.BAK" "$E2E_DIR/$program-DESSERTS.old" ||
    e2e_fail "$program: after the second run the old index is not the backup"
  [ "$(wc -c <"$run/DESSERTS/INDEX.MME")" = "$(wc -c <"$run/DESSERTS/INDEX.BAK")" ] ||
    e2e_fail "$program: after the second run the new index has another length"
  [ ! -e "$run/DESSERTS/INDEX.NEW" ] || e2e_fail "$program: INDEX.NEW left after the second run"
done
echo "ok"
