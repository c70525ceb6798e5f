# ESC while a path is half typed: the settings file keeps what was committed before.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
"$RU_TOOLS/make_demo" "$E2E_DIR/demo" >/dev/null || e2e_fail "make_demo failed"

folder="$E2E_DIR/run"
e2e_start gmlw "$folder"
e2e_wait_for "Press any key to continue"
e2e_keys Space
e2e_wait_for "Please enter the paths for the following Files:"
e2e_keys Tab
e2e_type "../demo/desserts"
e2e_keys Up
e2e_wait_for "Database File  1: ../DEMO/DESSERTS/"
e2e_type "../demo/so"
e2e_wait_for "Database File  1: ../DEMO/SO "
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"
[ "$(e2e_line "$folder/GMLW.PRM" 8)" = "../DEMO/DESSERTS/" ] || e2e_fail "slot 1 was not kept"
[ "$(wc -l <"$folder/GMLW.PRM")" = 97 ] || e2e_fail "GMLW.PRM is not whole"
echo "ok"
