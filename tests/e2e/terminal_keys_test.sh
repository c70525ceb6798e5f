# Keys as real terminals send them reach the screens as their DOS keys or do nothing: keypad
# Enter starts the processing, keypad 4 types a 4, Alt+a and Ctrl-\ do nothing, Ctrl-Left moves
# like Left, PuTTY's F1 shows the help; none of them ends the program. Keys typed while the terminal
# is too small for the screen do nothing.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

run="$E2E_DIR/run"
"$RU_TOOLS/make_demo" "$run" >/dev/null || e2e_fail "make_demo failed"
mkdir "$run/OUT4"

# At 80 x 24 the screen cannot be shown: Space, F5 and ENTER typed blind must do nothing.
e2e_start gmlw "$run"
e2e_resize 80 24
e2e_wait_for "Please enlarge the terminal"
e2e_keys Space F5 Enter Space
sleep 0.3
e2e_resize 80 25
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
e2e_screen | grep -qF "Please enlarge" && e2e_fail "the enlarge request stays after the resize"
e2e_ended && e2e_fail "keys typed at 80 x 24 ended the program"

e2e_keys Space
e2e_wait_for "Output from Gemlow:"
e2e_type "out"
e2e_bytes 1b 4f 74                  # keypad 4 (application keypad)
e2e_bytes 1b 61                     # Alt+a
e2e_bytes 1c                        # Ctrl-\
e2e_wait_until "the field shows OUT4 alone" \
  'e2e_screen | grep -qE "Output from Gemlow:     OUT4[_ ]    "' "$E2E_TIMEOUT"
e2e_bytes 1b 5b 31 3b 35 44         # Ctrl-Left: leaves the field like Left
e2e_wait_for 'Output from Gemlow:     OUT4\'
e2e_bytes 1b 5b 31 31 7e            # F1 as PuTTY sends it
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
e2e_ended && e2e_fail "a key sequence ended the program"
e2e_keys Space
e2e_wait_for 'Output from Gemlow:     OUT4\'
e2e_keys F5
e2e_wait_for "Please fill in the following parameters:"
e2e_bytes 1b 4f 4d                  # keypad Enter
e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "gmlw ended with status $E2E_STATUS"
e2e_screen | grep -qF "A report has been saved in:" || e2e_fail "keypad Enter did not start the processing"
[ -f "$run/OUT4/DUPES.TXT" ] || e2e_fail "no DUPES.TXT in the output folder"
echo "ok"
