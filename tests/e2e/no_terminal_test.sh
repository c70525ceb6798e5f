# Without a terminal, with a terminal type terminfo does not know, or with one that cannot place
# the cursor, each program says so in one line on stderr (no raw control byte in it; without a
# terminal, that --batch runs without one), exits with status 2 and touches nothing.
set -u
bin=${RU_BIN:?RU_BIN names the folder of the programs}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for program in vssl tndr gmlw; do
  cd "$dir" || exit 1
  "$bin/$program" </dev/null >"$dir/out" 2>"$dir/err"
  status=$?
  [ "$status" = 2 ] || fail "$program without a terminal ended with $status"
  [ "$(wc -l <"$dir/err")" = 1 ] || fail "$program said: $(cat "$dir/err")"
  grep -q "^$program: " "$dir/err" || fail "$program's message does not name it: $(cat "$dir/err")"
  grep -qF -- "--batch runs without one" "$dir/err" || fail "$program does not name --batch: $(cat "$dir/err")"
  [ ! -s "$dir/out" ] || fail "$program wrote to stdout"
  if command -v script >/dev/null; then
    TERM=no-such-terminal script -qec "$bin/$program" /dev/null >"$dir/out" 2>&1 </dev/null
    status=$?
    [ "$status" = 2 ] || fail "$program with an unknown TERM ended with $status"
    grep -q "not known to terminfo" "$dir/out" || fail "$program said: $(cat "$dir/out")"
    TERM=dumb script -qec "$bin/$program" /dev/null >"$dir/out" 2>&1 </dev/null
    status=$?
    [ "$status" = 2 ] || fail "$program with TERM=dumb ended with $status"
    grep -q '"dumb" cannot place the cursor' "$dir/out" || fail "$program said: $(cat "$dir/out")"
    TERM=$'\e]0;owned\a\e[2J' script -qec "$bin/$program" /dev/null >"$dir/out" 2>&1 </dev/null
    status=$?
    [ "$status" = 2 ] || fail "$program with an escape in TERM ended with $status"
    grep -qF '"\x1b]0;owned\x07\x1b[2J" is not known' "$dir/out" ||
      fail "$program said: $(od -c "$dir/out" | head -3)"
    ! grep -q $'\e' "$dir/out" || fail "$program wrote a raw escape byte"
  fi
  rm -f "$dir/out" "$dir/err"
  [ -z "$(ls -A "$dir")" ] || fail "$program left: $(ls -A "$dir")"
done
echo ok
