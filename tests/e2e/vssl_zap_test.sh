# Vossel on the demo databases in a real terminal: through the path and parameter screens, the
# first unknown category answered in the picker (Down, ENTER: the first table name), the second
# one with ESC (search/replace off for the rest), then the summary. Afterwards VSSL.REP holds the
# learned line, each index is rewritten with the old one kept, and both reports are there.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
demo="$E2E_DIR/demo"
"$RU_TOOLS/make_demo" "$demo" >/dev/null || e2e_fail "make_demo failed"
cp "$demo/SOUPS/INDEX.MME" "$E2E_DIR/soups.mme"

e2e_start vssl "$demo"
e2e_wait_for "Press any key to continue"
e2e_keys Space
e2e_wait_for "Please enter the paths for the following Files:"
e2e_keys F5
e2e_wait_for "Please fill in the following parameters:"
e2e_keys Enter
e2e_wait_for "Category: soups       does not exist on the category table."
e2e_screen | grep -qF "Recipe  : French  Onion  Soup" || e2e_fail "the picker names another recipe"
e2e_screen | grep -qF "Zapping categories in Database File  1:" || e2e_fail "no progress header"
e2e_keys Down
e2e_wait_until "the list starts at Appetizers" 'e2e_screen | sed -n 4p | grep -qF "Appetizers "' 10
e2e_keys Enter
e2e_wait_for "Category: Oriental    does not exist on the category table."
e2e_keys Escape
e2e_wait_for "had their categories zapped."
e2e_wait_exit 30
[ "$E2E_STATUS" = 0 ] || e2e_fail "vssl ended with status $E2E_STATUS"
e2e_screen | grep -qF "A report has been saved in: CAT.TXT" || e2e_fail "summary: no report line"
e2e_screen | grep -qF "A list of recipes with no categories have been saved in: NOCAT.TXT" ||
  e2e_fail "summary: no list line"

# The learned pair, written as a 26-byte line after the header.
[ "$(e2e_line "$demo/VSSL.REP" 1)" = "OLDCAT     ,NEWCAT     ." ] || e2e_fail "VSSL.REP header"
[ "$(e2e_line "$demo/VSSL.REP" 2)" = "soups      ,Appetizers ." ] || e2e_fail "VSSL.REP pair"
[ "$(wc -c <"$demo/VSSL.REP")" = 52 ] || e2e_fail "VSSL.REP holds more than the pair"

# Each folder: the old index as INDEX.BAK, no INDEX.NEW left.
for db in SOUPS DESSERTS MAINS; do
  [ -f "$demo/$db/INDEX.BAK" ] || e2e_fail "$db: no INDEX.BAK"
  [ ! -e "$demo/$db/INDEX.NEW" ] || e2e_fail "$db: INDEX.NEW left behind"
  [ "$(wc -c <"$demo/$db/INDEX.MME")" = "$(wc -c <"$demo/$db/INDEX.BAK")" ] ||
    e2e_fail "$db: the new index has another length"
done
cmp -s "$demo/SOUPS/INDEX.BAK" "$E2E_DIR/soups.mme" || e2e_fail "SOUPS/INDEX.BAK is not the old index"

# Recipe 2 of SOUPS (record 3): "Soups" and the chosen "Appetizers", lengths 5 and 10.
field() { dd if="$demo/SOUPS/INDEX.MME" bs=1 skip=$((634 * 2 + $1)) count="$2" 2>/dev/null; }
[ "$(field 62 11)" = "Soups      " ] || e2e_fail "slot 0 of recipe 2"
[ "$(field 74 11)" = "Appetizers " ] || e2e_fail "slot 1 of recipe 2"
[ "$(field 73 1 | od -An -tu1 | tr -d ' ')" = 10 ] || e2e_fail "length of slot 1 of recipe 2"
[ "$(field 0 20 | tail -c 19)" = "French  Onion  Soup" ] || e2e_fail "title of recipe 2"
# Everything but the categories is as it was.
cmp -s <(head -c $((634 * 2 + 61)) "$demo/SOUPS/INDEX.MME") \
  <(head -c $((634 * 2 + 61)) "$E2E_DIR/soups.mme") || e2e_fail "bytes before the categories changed"

# The reports.
[ "$(e2e_line "$demo/CAT.TXT" 1)" = "Enable search/replace feature ?                      : <Y>" ] ||
  e2e_fail "CAT.TXT header"
[ "$(e2e_line "$demo/CAT.TXT" 14)" = "French  Onion  Soup                                               2 SOUPS\\" ] ||
  e2e_fail "CAT.TXT first entry"
[ "$(e2e_line "$demo/CAT.TXT" 16)" = "New Categories: Soups      ,Appetizers ,           ,           ,           " ] ||
  e2e_fail "CAT.TXT new categories"
tail -c 2 "$demo/CAT.TXT" | od -An -c | grep -q '\\r  \\n' || e2e_fail "CAT.TXT line end"
grep -q "recipes had their categories zapped.$(printf '\r')\$" "$demo/CAT.TXT" ||
  e2e_fail "CAT.TXT trailer"
grep -q "^Minestrone  *9 SOUPS\\\\" "$demo/NOCAT.TXT" || e2e_fail "NOCAT.TXT: Minestrone"
grep -q " recipes have no categories.$(printf '\r')\$" "$demo/NOCAT.TXT" ||
  e2e_fail "NOCAT.TXT trailer"
echo "ok"
