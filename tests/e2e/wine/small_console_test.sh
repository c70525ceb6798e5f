# A console window too small for the screen, which wine never reports grown: the request to
# enlarge it shows, keys but ESC do nothing while it does, and ESC leaves as on any screen (the
# settings saved, the last screen printed).
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" || exit 1
e2e_init

folder="$E2E_DIR/run"
E2E_SIZE=60x20
e2e_start gmlw "$folder"
e2e_wait_for "Please enlarge the console window to 80 x 25 (now 60 x 20)."
e2e_keys Space F5 Enter
sleep 0.5
e2e_ended && e2e_fail "keys typed into the request ended the program"
e2e_screen | grep -qF "Please enlarge the console window" || e2e_fail "a key took the request away"
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"
[ -f "$folder/GMLW.PRM" ] || e2e_fail "no GMLW.PRM: the settings were not saved"
e2e_history | grep -qF "GMLW 1.02 - Gemlow for Meal-Master (tm) 8.0x" ||
  e2e_fail "the last screen is not in the console"
echo "ok"
