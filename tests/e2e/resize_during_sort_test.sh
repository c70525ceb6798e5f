# A resize while Gemlow sorts a million titles: the shrunk terminal shows the enlarge request at
# once, and within 200 ms of growing back the screen is again exactly the sort screen, the same
# as it was before the resize (nothing missing, nothing left of the request). Keys typed
# meanwhile never reach the shell after the program. The program is held in the sort (stopped
# between short slices of its run), so the sort lasts as long as the test needs on any machine.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

run="$E2E_DIR/run"
"$RU_TOOLS/make_demo" "$run" --large 1000000 || e2e_fail "make_demo failed"

# What the shell would read after the program ends, as typed ahead during it.
E2E_AFTER="timeout 1 cat >'$E2E_DIR/typed'; touch '$E2E_DIR/after'"
e2e_start_processing gmlw "$run"
e2e_stop_at "titles in the work file..." 60000
before=$(e2e_screen)
# Keys typed now wait unread until the run ends; the repaints must not wait for them.
e2e_type "abc"
e2e_keys Enter
e2e_resize 60 20
e2e_stop_at "Please enlarge the terminal" 200
e2e_resize 80 25
e2e_stop_when "the sort screen as it was" '[ "$(e2e_screen)" = "$before" ]' 200
e2e_continue

e2e_wait_exit 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"
e2e_screen | grep -qF "potential duplicates" || e2e_fail "no summary after the resize"
e2e_wait_until "the shell has read what was typed ahead" '[ -e "$E2E_DIR/after" ]' 10
[ ! -s "$E2E_DIR/typed" ] || e2e_fail "keys typed during the run reached the shell: $(cat -v "$E2E_DIR/typed")"
echo "ok"
