# Gemlow on two generated databases in a real terminal: the title screen, the path screen with
# both folders, F5 to the options, ENTER. The report and the list must be those of the
# in-process case of the same databases, the summary must say so, and neither work file may be
# left behind.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
export LC_ALL=C  # titles are counted and written as bytes

# One 634-byte index record: title (cut to 60), deletion mark, length byte (default: its own).
record() {
  local title=${1:0:60} mark=${2:-0}
  local length=${3:-${#title}}
  printf "$(printf '\\%03o' "$length")"
  printf '%s' "$title"
  head -c $((60 - ${#title})) /dev/zero | tr '\0' ' '
  head -c 60 /dev/zero
  printf "$(printf '\\%03o\\%03o' $((mark & 255)) $((mark >> 8 & 255)))"
  head -c 511 /dev/zero
}
header() { printf 'INDEX HEADER'; head -c 622 /dev/zero; }

run="$E2E_DIR/run"
mkdir -p "$run/SOUPS" "$run/MAINS"
{
  header
  record "Apple Pie"; record "Chili"; record "Salt and Pepper Shrimp"
  record "Chocolate Cake" 30000; record "Baked Beans"; record ""; record "123 Cake #1"
  record "Zucchini Bread"; record $'Cr\x82me Br\x81l\x82e'
  record "Grandmother's Famous Slow Cooked Barbecue Beef Brisket Dinner" 0 75
  record "Pea Soup" 29999
} >"$run/SOUPS/INDEX.MME"
{
  header
  record "APPLE PIE"; record "chili"; record "CHILI"; record "Salt & Pepper Shrimp"
  record "Chocolate Cake"; record "Baked Beans with Bacon"; record "Baked Beans II"
  record "1-2-3 Cake 1"; record "Left out" 0 0; record "Zucchini Bread" 32767
  record "Zucchini bread" 32768; record "Tomato Soup" 65535
  head -c 100 /dev/zero | tr '\0' 'T'
} >"$run/MAINS/INDEX.MME"
{
  printf 'Y\r\nY\r\nN\r\nN\r\nN\r\nN\r\n.\\\r\nSOUPS\\\r\nMAINS\\\r\n'
  for _ in $(seq 88); do printf '\r\n'; done
} >"$run/GMLW.PRM"

# The terminal stays with the shell a while, before tmux writes its own notice of the end.
E2E_AFTER="sleep 10"
e2e_start gmlw "$run"
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
e2e_keys Space
e2e_wait_for 'Database File  2: MAINS\'
e2e_screen | grep -qF 'Database File  1: SOUPS\' || e2e_fail "the first folder is not shown"
e2e_keys F5
e2e_wait_for "Please fill in the following parameters:"
e2e_keys Enter
e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"

screen=$(e2e_screen)
for text in "A sorted list of recipes have been saved in: TITLES.TXT" \
  "In your Meal-Master (tm) 8.0x database(s)  ..." \
  "6 out of 21 Titles (i.e.: 28.57 %) are potential duplicates." \
  "A report has been saved in: DUPES.TXT"; do
  grep -qF -- "$text" <<<"$screen" || e2e_fail "the summary does not say: $text"
done
# The summary stays row for row as it was drawn, the prompt on the row below its last.
[ "$(sed -n 12p <<<"$screen")" = "A report has been saved in: DUPES.TXT" ] ||
  e2e_fail "the summary's last row is not row 12"
[ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_y}')" = 12 ] ||
  e2e_fail "the prompt does not follow at row 13"
cmp "$run/DUPES.TXT" "$RU_FIXTURES/cases/gmlw_two_databases_exact/out/DUPES.TXT" ||
  e2e_fail "DUPES.TXT differs from its case"
cmp "$run/TITLES.TXT" "$RU_FIXTURES/cases/gmlw_two_databases_exact/out/TITLES.TXT" ||
  e2e_fail "TITLES.TXT differs from its case"
for file in TMP001.TXT TMP001.SRT; do
  [ ! -e "$run/$file" ] || e2e_fail "$file is left behind"
done
echo "ok"
