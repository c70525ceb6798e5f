#!/usr/bin/env bash
# Two real processes meet: vssl waits on its parameter screen with the demo databases checked;
# tndr from another folder is turned away at its path check, gmlw in vssl's folder at its
# start; once vssl is killed, its locks are gone with it and tndr's path check passes.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
[ -x "${RU_TOOLS:-}/make_demo" ] || { echo "no make_demo: skipped"; exit 77; }

run=$E2E_DIR/run
other=$E2E_DIR/other
"$RU_TOOLS/make_demo" "$run" >/dev/null
mkdir -p "$other"
{
  printf '%s\r\n' Y Y Y N Y Y '' '.\' '..\RUN\SOUPS\'
  for _ in $(seq 89); do printf '\r\n'; done
} >"$other/TNDR.PRM"
soups=$(md5sum <"$run/SOUPS/INDEX.MME")

# Started by exec, so the pane's process is vssl itself and can be killed by its id.
E2E_SESSION=vssl
e2e_tmux new-session -d -s vssl -x 80 -y 25 -c "$run" "exec '$RU_BIN/vssl'" ||
  e2e_fail "tmux could not start vssl"
e2e_wait_for "Press any key to continue"
e2e_keys x
e2e_wait_for "Output from Vossel:"
e2e_keys F5
e2e_wait_for "Please fill in the following parameters:"
vssl_pid=$(e2e_tmux display-message -p -t vssl '#{pane_pid}')

# A second pane, so the first program keeps running.
e2e_tmux new-session -d -s tndr -x 80 -y 25 -c "$other" "'$RU_BIN/tndr'; echo \$? >'$E2E_DIR/tndr.status'"
screen_of() { e2e_tmux capture-pane -p -t "$1"; }
wait_in() {
  local pane=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT))
  until screen_of "$pane" | grep -qF -- "$text"; do
    [ "$SECONDS" -lt "$deadline" ] || { screen_of "$pane" >&2; e2e_fail "$pane never showed \"$text\""; }
    sleep 0.05
  done
}
wait_in tndr "Press any key to continue"
e2e_tmux send-keys -t tndr x
wait_in tndr "Output from Tandril:"
e2e_tmux send-keys -t tndr F5
wait_in tndr "[In use by another program]"

# gmlw in vssl's current folder does not start.
( cd "$run" && "$RU_BIN/gmlw" ) >"$E2E_DIR/gmlw.out" 2>&1 </dev/null
status=$?
[ "$status" = 75 ] || e2e_fail "gmlw in a busy folder ended with status $status"
grep -qF "gmlw: the current folder is in use by another program" "$E2E_DIR/gmlw.out" ||
  e2e_fail "gmlw said: $(cat "$E2E_DIR/gmlw.out")"

# The locks end with their process, however it ends.
# A killed process may take a while to be torn down on a busy machine (the sanitizer build's
# mappings are large), and its locks go only then: F5 is pressed again until the check passes.
kill -KILL "$vssl_pid"
deadline=$((SECONDS + E2E_TIMEOUT))
until screen_of tndr | grep -qF "Please fill in the following parameters:"; do
  [ "$SECONDS" -lt "$deadline" ] || { screen_of tndr >&2; e2e_fail "tndr was never let in"; }
  e2e_tmux send-keys -t tndr F5
  sleep 0.5
done
e2e_tmux send-keys -t tndr Escape
[ "$(md5sum <"$run/SOUPS/INDEX.MME")" = "$soups" ] || e2e_fail "the database changed"
[ ! -e "$run/SOUPS/INDEX.NEW" ] || e2e_fail "INDEX.NEW was made"
echo "the second runs were turned away while the first ran, and let in once it was gone"
