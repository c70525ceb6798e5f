# Each program through its whole dialogue: two folders typed (one in lower case, with both
# kinds of separator), moves, F5 to the options, one changed, F5 back and forth, ENTER. The
# settings file then holds what was entered. The second option off keeps the processing short.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
"$RU_TOOLS/make_demo" "$E2E_DIR/demo" >/dev/null || e2e_fail "make_demo failed"

for program in vssl tndr gmlw; do
  case $program in
    vssl) name=VSSL options="N N Y N N Y N" field2=": <N>" ;;
    tndr) name=TNDR options="N N N N N N" field2=": <N>" ;;
    gmlw) name=GMLW options="N N N N N N" field2=": <N>" ;;
  esac
  folder="$E2E_DIR/run-$program"
  e2e_start "$program" "$folder"
  e2e_wait_for "Press any key to continue"
  e2e_keys Space
  e2e_wait_for "Please enter the paths for the following Files:"
  e2e_keys Tab
  e2e_wait_for "[Please enter at least one database location]"
  e2e_type "../demo/soups"
  e2e_keys Down
  e2e_wait_for "Database File  2:"
  e2e_type '..\demo\mains'
  e2e_keys Tab Up Up Home End
  e2e_wait_for 'Database File  2: ..\DEMO\MAINS\'
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  e2e_keys Down n
  e2e_keys F5
  e2e_wait_for "Database File  1: ../DEMO/SOUPS/"
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  e2e_screen | grep -q -- "$field2" || e2e_fail "the changed option is not shown"
  e2e_keys Enter
  e2e_wait_exit 60
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$program ended with status $E2E_STATUS"

  file="$folder/$name.PRM"
  line=1
  for value in $options; do
    [ "$(e2e_line "$file" $line)" = "$value" ] || e2e_fail "$name.PRM line $line is not $value"
    line=$((line + 1))
  done
  [ "$program" = tndr ] && line=$((line + 1))
  [ "$(e2e_line "$file" $line)" = '.\' ] || e2e_fail "$name.PRM: output path"
  [ "$(e2e_line "$file" $((line + 1)))" = "../DEMO/SOUPS/" ] || e2e_fail "$name.PRM: slot 1"
  [ "$(e2e_line "$file" $((line + 2)))" = '..\DEMO\MAINS\' ] || e2e_fail "$name.PRM: slot 2"
  [ -z "$(sed -n "$((line + 3)),\$p" "$file" | tr -d '\r\n')" ] || e2e_fail "$name.PRM: more slots"
done
echo "ok"
