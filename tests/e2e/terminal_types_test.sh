# Gemlow under every terminal type this machine's terminfo knows of those users have: no screen
# scrolls the terminal (its history stays empty), no padding of a terminfo string ("$<5>") is
# ever printed, a paste types its printable characters into the output field, Alt+Up and
# Alt+Down act as Up and Down in both their forms, and the summary stays above the prompt.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init

# The terminal stays with the shell a while, before tmux writes its own notice of the end.
E2E_AFTER="sleep 10"
tried=""
for term in xterm xterm-256color screen-256color tmux-256color vt100 linux rxvt-unicode putty; do
  infocmp "$term" >/dev/null 2>&1 || continue
  tried="$tried $term"
  E2E_ENV="TERM=$term"
  run="$E2E_DIR/$term"
  "$RU_TOOLS/make_demo" "$run" >/dev/null || e2e_fail "make_demo failed"
  mkdir "$run/OUT4"
  no_scroll_no_padding() {
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{history_size}')" = 0 ] ||
      e2e_fail "$term: the terminal scrolled $1: $(e2e_history | head -5)"
    e2e_history | grep -qF '$<' && e2e_fail "$term: padding printed $1"
    return 0
  }

  e2e_start gmlw "$run"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys Space
  e2e_wait_for 'Database File  1: SOUPS\'
  e2e_paste $'o\xc3\xa9u\tt4\r\n'
  e2e_wait_until "$term: the paste is typed" \
    'e2e_screen | grep -qE "Output from Gemlow:     OUT4[_ ]    "' "$E2E_TIMEOUT"
  # Up and Down both leave the output field for the database window; F3 goes back.
  for alt in "1b 1b 5b 41" "1b 5b 31 3b 33 42" "1b 5b 31 3b 33 41" "1b 1b 5b 42"; do
    # shellcheck disable=SC2086
    e2e_bytes $alt                  # Alt+Up or Alt+Down, as rxvt and PuTTY or as xterm sends it
    e2e_wait_for "<F3>=Output Window"
    e2e_keys F3
    e2e_wait_for "<F3>=Database Window"
  done
  e2e_keys F1
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys Space
  e2e_wait_for 'Output from Gemlow:     OUT4\'
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  no_scroll_no_padding "on the way through the screens"
  e2e_keys Enter
  e2e_wait_exit 60
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$term: gmlw ended with status $E2E_STATUS"
  [ -f "$run/OUT4/DUPES.TXT" ] || e2e_fail "$term: no DUPES.TXT in the pasted output folder"
  last=$(e2e_screen | grep -nF "A report has been saved in:" | cut -d: -f1)
  [ -n "$last" ] || e2e_fail "$term: the summary is gone"
  [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_y}')" = "$last" ] ||
    e2e_fail "$term: the prompt does not follow the summary's last row"
  no_scroll_no_padding "at the end"

  # Ctrl-C gives the terminal back without padding either.
  e2e_start gmlw "$run"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys C-c
  e2e_wait_exit
  [ "$E2E_STATUS" = 130 ] || e2e_fail "$term: Ctrl-C ended gmlw with status $E2E_STATUS"
  e2e_history | grep -qF '$<' && e2e_fail "$term: padding printed after Ctrl-C"
done
[ -n "$tried" ] || { echo "terminfo knows none of the terminal types: skipped"; exit 77; }
echo "ok:$tried"
