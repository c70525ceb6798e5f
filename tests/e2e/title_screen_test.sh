# Each program in an empty folder: the title screen, ESC, a settings file of defaults, and the
# last screen left in the terminal.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

for program in vssl tndr gmlw; do
  case $program in
    vssl) name=VSSL lines=98 options="N Y Y N N Y N" header="            VSSL 1.02 - Vossel" ;;
    tndr) name=TNDR lines=98 options="N Y N N N N" header="           TNDR 1.02 - Tandril" ;;
    gmlw) name=GMLW lines=97 options="N Y N N N N" header="             GMLW 1.02 - Gemlow" ;;
  esac
  folder="$E2E_DIR/$program"
  e2e_start "$program" "$folder"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_wait_for "$name Version 1.02"
  e2e_keys Escape
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$program ended with status $E2E_STATUS"

  file="$folder/$name.PRM"
  [ -f "$file" ] || e2e_fail "no $name.PRM"
  expected=""
  for value in $options; do expected="$expected$value\r\n"; done
  [ "$program" = tndr ] && expected="$expected               \r\n"
  expected="$expected.\\\\\r\n"
  for _ in $(seq 90); do expected="$expected\r\n"; done
  [ "$(od -An -c "$file")" = "$(printf "$expected" | od -An -c)" ] ||
    e2e_fail "$name.PRM is not the defaults: $(od -c "$file" | head -5)"
  [ "$(wc -l <"$file")" = "$lines" ] || e2e_fail "$name.PRM has $(wc -l <"$file") lines"

  # The closing frame stays readable above the shell prompt.
  first=$(e2e_history | grep -v '^$' | head -1)
  case $first in
    "$header"*) ;;
    *) e2e_fail "the header bar is gone after the end; first line: $first" ;;
  esac
  [ -z "$(ls "$folder" | grep -v "^$name.PRM\$")" ] || e2e_fail "left behind: $(ls "$folder")"
done
echo "ok"
