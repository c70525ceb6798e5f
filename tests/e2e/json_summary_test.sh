#!/usr/bin/env bash
# The summary as JSON, read with jq as a script would: for each program on the demo databases,
# the figures of the text summary's lines, the folders, and the reports' paths, which exist.
set -u
[ -x "${RU_TOOLS:-}/make_demo" ] || { echo "no make_demo: skipped"; exit 77; }
command -v jq >/dev/null || { echo "jq is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $program: $*"; exit 1; }

for program in vssl tndr gmlw; do
  rm -rf "$dir/text" "$dir/json"
  "$RU_TOOLS/make_demo" "$dir/text" >/dev/null
  "$RU_TOOLS/make_demo" "$dir/json" >/dev/null
  "$RU_BIN/$program" -C "$dir/text" --batch </dev/null >"$dir/text.out" 2>/dev/null ||
    fail "the text run failed"
  "$RU_BIN/$program" -C "$dir/json" --batch --summary=json </dev/null >"$dir/json.out" \
    2>/dev/null || fail "the JSON run failed"
  [ "$(wc -l <"$dir/json.out")" = 1 ] || fail "not one line: $(cat "$dir/json.out")"
  jq -e ".program == \"$program\" and (.databases | map(.folder)) == [\"SOUPS\\\\\", \"DESSERTS\\\\\", \"MAINS\\\\\"]" \
    "$dir/json.out" >/dev/null || fail "$(cat "$dir/json.out")"
  # The share line's figures, as the text summary prints them.
  share=$(grep -E '^[0-9,]+ out of [0-9,]+ ' "$dir/text.out" | tr -d ,)
  case $program in
    vssl) jq -r '"\(.totals.recipes_zapped) out of \(.totals.recipes_read) recipes (i.e.: \(.totals.zapped_percent) %) had their categories zapped."' "$dir/json.out" ;;
    gmlw) jq -r '"\(.totals.potential_duplicates) out of \(.totals.titles_read) Titles (i.e.: \(.totals.duplicates_percent) %) are potential duplicates."' "$dir/json.out" ;;
    tndr) jq -r '"sorted \(.totals.databases_sorted) \(.totals.recipes_sorted)"' "$dir/json.out" ;;
  esac >"$dir/figures"
  if [ "$program" = tndr ]; then
    [ "$(cat "$dir/figures")" = "sorted 3 $(jq '[.databases[].recipes] | add' "$dir/json.out")" ] ||
      fail "$(cat "$dir/figures")"
  else
    # jq prints 12.9 where the summary prints 12.90.
    sed -E 's/: ([0-9]+)\.([0-9]) %/: \1.\20 %/; s/: ([0-9]+) %/: \1.00 %/' "$dir/figures" |
      cmp -s - <(echo "$share") || fail "$(cat "$dir/figures") against $share"
  fi
  jq -r '.files[].path' "$dir/json.out" >"$dir/paths"
  [ -s "$dir/paths" ] || fail "no report named"
  while read -r path; do
    [ "${path#"$dir/json/"}" != "$path" ] && [ -f "$path" ] || fail "no report at $path"
  done <"$dir/paths"
done
echo ok
