# Each program with its second database folder removed after the path check passed, while the
# parameter screen is open: the run ends in the error report ("Path not found"), the first
# folder is rebuilt as usual (or, for the finder, left as it was), the third is untouched.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

settings() {
  local file=$1
  shift
  {
    printf '%s\r\n' "$@" '.\' 'SOUPS\' 'DESSERTS\' 'MAINS\'
    for _ in $(seq 87); do printf '\r\n'; done
  } >"$file"
}

sums() { (cd "$1" && md5sum ./*); }

for program in vssl tndr gmlw; do
  run="$E2E_DIR/$program"
  "$RU_TOOLS/make_demo" "$run" >/dev/null || e2e_fail "make_demo failed"
  # The zapper without search/replace, so no category is asked for.
  case $program in
    vssl) settings "$run/VSSL.PRM" Y Y N Y Y Y Y && section=3100 ;;
    tndr) settings "$run/TNDR.PRM" Y Y Y N Y Y '' && section=3200 ;;
    gmlw) settings "$run/GMLW.PRM" Y Y N N Y N && section=3100 ;;
  esac
  cp "$run/SOUPS/INDEX.MME" "$E2E_DIR/soups.old"
  soups=$(sums "$run/SOUPS")
  mains=$(sums "$run/MAINS")

  e2e_start "$program" "$run"
  e2e_wait_for "Press any key to continue"
  e2e_keys Space
  e2e_wait_for "Please enter the paths for the following Files:"
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  rm -rf "$run/DESSERTS"
  e2e_keys Enter
  e2e_wait_exit 30
  [ "$E2E_STATUS" = 1 ] || e2e_fail "$program ended with status $E2E_STATUS"
  e2e_screen | grep -qF "An error has occured:  76 ,in section:  $section" ||
    e2e_fail "$program: no report of error 76 in section $section"
  e2e_screen | grep -qF 'The error reported was: "Path not found"' ||
    e2e_fail "$program: not Path not found"

  [ "$(sums "$run/MAINS")" = "$mains" ] || e2e_fail "$program: the third folder changed"
  [ ! -e "$run/DESSERTS" ] || e2e_fail "$program: the removed folder was made again"
  case $program in
    gmlw)
      [ "$(sums "$run/SOUPS")" = "$soups" ] ||
        e2e_fail "gmlw changed the first folder"
      ;;
    *)
      cmp -s "$run/SOUPS/INDEX.BAK" "$E2E_DIR/soups.old" ||
        e2e_fail "$program: the first folder has not the old index as its backup"
      [ "$(wc -c <"$run/SOUPS/INDEX.MME")" = "$(wc -c <"$E2E_DIR/soups.old")" ] ||
        e2e_fail "$program: the first folder's new index has another length"
      [ ! -e "$run/SOUPS/INDEX.NEW" ] || e2e_fail "$program: INDEX.NEW left in the first folder"
      ;;
  esac
done
echo "ok"
