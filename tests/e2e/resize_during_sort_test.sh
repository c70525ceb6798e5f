# A resize while Gemlow sorts a million titles: the shrunk terminal shows the enlarge request at
# once, and within 200 ms of growing back the screen is again exactly the sort screen, the same
# as it was before the resize (nothing missing, nothing left of the request). Keys typed
# meanwhile never reach the shell after the program.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

run="$E2E_DIR/run"
"$RU_TOOLS/make_demo" "$run" --large 1000000 || e2e_fail "make_demo failed"

# What the shell would read after the program ends, as typed ahead during it.
E2E_AFTER="timeout 1 cat >'$E2E_DIR/typed'; touch '$E2E_DIR/after'"
# On one core the sort lasts long enough to resize the terminal twice within it.
command -v taskset >/dev/null && E2E_ENV="taskset -c 0"
# One run with a resize in its sort: 0 when the screen came back, 2 when the sort ended before
# the screen could be compared (a busy machine), and the test fails on anything else.
resize_during_the_sort() {
  e2e_start gmlw "$run"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys Space
  e2e_wait_for 'Database File  1: LARGE\'
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  e2e_keys Enter
  e2e_wait_for "titles in the work file..." 60
  # Keys typed now wait unread until the run ends; the repaints must not wait for them.
  e2e_type "abc"
  e2e_keys Enter
  local before after deadline
  before=$(e2e_screen)
  e2e_resize 60 20
  e2e_wait_for "Please enlarge the terminal" 2
  # tmux holds a pane's resize back for up to 250 ms after the one before; past that it passes
  # it on at once, and from then on the program has 200 ms.
  sleep 0.3
  e2e_resize 80 25
  deadline=$(($(date +%s%N) + 200000000))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    after=$(e2e_screen)
    [ "$after" = "$before" ] && return 0
    sleep 0.02
  done
  # A later step drew a screen of its own: the sort was over too soon to tell.
  if ! grep -qF -e "titles in the work file..." -e "Please enlarge" <<<"$after" &&
    [ "$(head -1 <<<"$after")" = "$(head -1 <<<"$before")" ]; then
    return 2
  fi
  diff <(echo "$before") <(echo "$after") >&2
  e2e_fail "200 ms after growing back the screen is not the sort screen it was"
}

for attempt in 1 2 3; do
  rm -f "$E2E_DIR/after" "$E2E_DIR/typed"
  resize_during_the_sort && break
  echo "attempt $attempt: the sort ended before the screen could be compared"
  e2e_wait_exit 120
  [ "$attempt" = 3 ] && { echo "the sort was always too short to resize within it: skipped"; exit 77; }
done
e2e_wait_exit 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"
e2e_screen | grep -qF "potential duplicates" || e2e_fail "no summary after the resize"
e2e_wait_until "the shell has read what was typed ahead" '[ -e "$E2E_DIR/after" ]' 10
[ ! -s "$E2E_DIR/typed" ] || e2e_fail "keys typed during the run reached the shell: $(cat -v "$E2E_DIR/typed")"
echo "ok"
