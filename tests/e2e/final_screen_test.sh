# What stays in the terminal after an abort: the header bar once, in its bar colours, and the
# shell prompt at row 4, on a terminal with an alternate screen and on one without (vt220).
# With NO_COLOR the screens use no colour: bars in reverse video, highlights in bold. A terminal
# too small for the screen at the end still gets the final screen, printed once.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

# The terminal stays with the shell a while, before tmux writes its own notice of the end.
E2E_AFTER="sleep 10"
header="             GMLW 1.02 - Gemlow for Meal-Master (tm) 8.0x"
for term in default vt220; do
  E2E_ENV=""
  [ "$term" = default ] || E2E_ENV="TERM=$term"
  e2e_start gmlw "$E2E_DIR/$term"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys Escape
  e2e_wait_exit
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$term: gmlw ended with status $E2E_STATUS"
  count=$(e2e_history | grep -cF "$header")
  [ "$count" = 1 ] || e2e_fail "$term: the header bar is in the terminal $count times"
  e2e_screen | head -1 | grep -qF "$header" || e2e_fail "$term: the header bar is not on row 1"
  row=$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_y}')
  [ "$row" = 3 ] || e2e_fail "$term: the prompt follows at row $((row + 1)), not row 4"
  first=$(e2e_tmux capture-pane -p -e -t "$E2E_SESSION" | head -1)
  if [ "$term" = default ]; then
    # black on light grey, however the terminal writes it
    grep -qE $'\e\\[([0-9;]*;)?30(;[0-9;]*)?m' <<<"$first" &&
      grep -qE $'\e\\[([0-9;]*;)?47(;[0-9;]*)?m' <<<"$first" ||
      e2e_fail "the header bar lost its colours: $(cat -v <<<"$first")"
  else
    grep -qE $'\e\\[([0-9;]*;)?7(;[0-9;]*)?m' <<<"$first" ||
      e2e_fail "vt220: the header bar is not in reverse video: $(cat -v <<<"$first")"
  fi
done

# Shrunk during the sort, and never grown back.
"$RU_TOOLS/make_demo" "$E2E_DIR/large" --large 1000000 || e2e_fail "make_demo failed"
for term in default vt100; do
  E2E_ENV=""
  [ "$term" = default ] || E2E_ENV="TERM=$term"
  e2e_start_processing gmlw "$E2E_DIR/large"
  e2e_stop_at "titles in the work file..." 60000
  e2e_resize 60 20
  e2e_continue
  e2e_wait_exit 60
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$term: gmlw ended with status $E2E_STATUS"
  e2e_screen | grep -qF "Please enlarge" && e2e_fail "$term: the enlarge request stays"
  count=$(e2e_history | grep -cF "A report has been saved in: DUPES.TXT")
  [ "$count" = 1 ] || e2e_fail "$term: the summary is in the terminal $count times"
  e2e_history | grep -qF "$header" || e2e_fail "$term: the summary has lost its header bar"
done

E2E_ENV="NO_COLOR=1"
e2e_start gmlw "$E2E_DIR/nocolour"
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
e2e_keys Space
e2e_wait_for "Output from Gemlow:"
shown=$(e2e_tmux capture-pane -p -e -t "$E2E_SESSION")
grep -qE $'\e\\[([0-9;]*;)?(3[0-7]|4[0-7]|9[0-7]|38;5|48;5)[;m]' <<<"$shown" &&
  e2e_fail "NO_COLOR: colours are used: $(grep -m1 -E $'\e\\[' <<<"$shown" | cat -v)"
head -1 <<<"$shown" | grep -qE $'^\e\\[([0-9;]*;)?7(;[0-9;]*)?m' ||
  e2e_fail "NO_COLOR: the header bar is not in reverse video"
grep -qE $'\e\\[([0-9;]*;)?1(;[0-9;]*)?mOutput from Gemlow:' <<<"$shown" ||
  e2e_fail "NO_COLOR: the output field label is not bold"
e2e_keys Escape
e2e_wait_exit
echo "ok"
