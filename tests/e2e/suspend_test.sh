# Ctrl-Z in a shell with job control: the shell gets its terminal back, and after fg the screen
# is drawn again whole and the keys work as before.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
command -v bash >/dev/null || { echo "bash is not installed: skipped"; exit 77; }

mkdir -p "$E2E_DIR/run"
E2E_SESSION=shell
e2e_tmux new-session -d -s shell -x 80 -y 25 -c "$E2E_DIR/run" "bash --norc --noprofile -i" ||
  e2e_fail "tmux could not start a shell"
e2e_tmux send-keys -t shell "PS1='ready> '; '$RU_BIN/gmlw'" Enter
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
e2e_keys Space
e2e_wait_for "Output from Gemlow:"
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_screen | grep -qF "Output from Gemlow:" && e2e_fail "the screen stays while the shell has the terminal"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "Output from Gemlow:"
e2e_wait_for "<F5>=Parameters"
e2e_keys F1
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
e2e_keys Escape
e2e_wait_until "the program ends and the shell prompts below its header" \
  '[ "$(e2e_screen | grep -v "^ *$" | tail -2 | head -1)" = "             GMLW 1.02 - Gemlow for Meal-Master (tm) 8.0x" ] &&
   [ "$(e2e_screen | grep -v "^ *$" | tail -1)" = "ready>" ]' "$E2E_TIMEOUT"
echo "ok"
