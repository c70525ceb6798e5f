#!/usr/bin/env bash
# tndr sorts the demo databases in a real terminal: title screen, path screen, parameter
# screen, processing and summary; afterwards every index is in title order with cleaned titles,
# its old form kept as INDEX.BAK, and TITLES.TXT lists the sorted titles.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
[ -x "${RU_TOOLS:-}/make_demo" ] || { echo "no make_demo: skipped"; exit 77; }

run=$E2E_DIR/run
"$RU_TOOLS/make_demo" "$run" >/dev/null
cp -r "$run" "$E2E_DIR/before"

# The title of record k of an index (its first TitleLength bytes, all 60 above that).
title_of() {
  local file=$1 k=$2 length
  length=$(od -An -tu1 -j $(((k - 1) * 634)) -N 1 "$file" | tr -d ' ')
  [ "$length" -gt 60 ] && length=60
  dd if="$file" bs=1 skip=$(((k - 1) * 634 + 1)) count="$length" 2>/dev/null
}

e2e_start tndr "$run"
e2e_wait_for "Press any key to continue or <ESCAPE> to abort"
e2e_keys x
e2e_wait_for "Output from Tandril:"
e2e_keys F5
e2e_wait_for "Please fill in the following parameters:"
e2e_keys Enter
e2e_wait_exit 30
[ "$E2E_STATUS" = 0 ] || e2e_fail "tndr ended with status $E2E_STATUS"
screen=$(e2e_screen)
grep -qF "A sorted list of recipes have been saved in: TITLES.TXT" <<<"$screen" ||
  e2e_fail "no titles-list line in the summary"
grep -qF "Your database(s) have been sorted and filtered." <<<"$screen" ||
  e2e_fail "no sort line in the summary"

for name in TMP001.TXT TMP001.SRT; do
  [ ! -e "$run/$name" ] || e2e_fail "$name is left in the current folder"
done

for db in SOUPS DESSERTS MAINS; do
  index=$run/$db/INDEX.MME
  cmp -s "$E2E_DIR/before/$db/INDEX.MME" "$run/$db/INDEX.BAK" ||
    e2e_fail "$db/INDEX.BAK is not the old index"
  [ ! -e "$run/$db/INDEX.NEW" ] || e2e_fail "$db/INDEX.NEW is left"
  [ "$(stat -c %s "$index")" = "$(stat -c %s "$run/$db/INDEX.BAK")" ] ||
    e2e_fail "$db/INDEX.MME does not hold as many records as before"
  cmp -s -n 634 "$index" "$run/$db/INDEX.BAK" || e2e_fail "$db: record 1 changed"
  records=$(($(stat -c %s "$index") / 634))
  titles=$E2E_DIR/$db.titles
  : >"$titles"
  for ((k = 2; k <= records; k++)); do
    printf '%s\n' "$(title_of "$index" "$k")" >>"$titles"
  done
  # The demo's settings clean "&", "~" and doubled blanks.
  ! grep -qE ' & |~|  |^ ' "$titles" || e2e_fail "$db holds an uncleaned title: $(cat "$titles")"
  tr 'a-z' 'A-Z' <"$titles" | LC_ALL=C sort -c || e2e_fail "$db is not in title order"
done

list=$run/TITLES.TXT
[ "$(e2e_line "$list" 1)" = "Title$(printf '%56s' '')Number Database" ] ||
  e2e_fail "TITLES.TXT has no heading"
tail -n +4 "$list" | tr -d '\r' | cut -c1-60 | tr 'a-z' 'A-Z' | LC_ALL=C sort -c ||
  e2e_fail "TITLES.TXT is not in title order"
grep -qF "Bean, Bacon and Ham Soup" "$list" || e2e_fail "TITLES.TXT lacks the cleaned titles"
echo "tndr sorted the demo databases"
