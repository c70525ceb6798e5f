# End-to-end runs of the real programs in a real terminal: tmux at 80 x 25.
#
# Source this from a tests/e2e/*_test.sh script, then:
#   e2e_init                        checks for tmux (exit 77 when missing), makes $E2E_DIR
#   e2e_start PROGRAM [FOLDER]      starts $RU_BIN/PROGRAM in FOLDER (default: a fresh empty one,
#                                   $E2E_DIR/run) and waits until it shows anything; E2E_ENV
#                                   holds env's arguments before the program (NAME=VALUE ... and
#                                   a command to run it with), E2E_AFTER a command run in the
#                                   terminal after it ends, E2E_SIZE the terminal's size if not
#                                   80x25
#   e2e_start_processing PROGRAM FOLDER
#                                   e2e_start, then through the screens to the processing with
#                                   the settings as saved: any key, F5, ENTER
#   e2e_keys KEY...                 tmux key names: Escape Enter Tab BTab Up Down Left Right
#                                   Home End PPage NPage IC DC F1..F10, or single characters
#   e2e_type TEXT                   the characters of TEXT, as typed
#   e2e_bytes HEX...                the bytes, at once, as a terminal sends them (1b 4f 74)
#   e2e_resize COLUMNS ROWS         resizes the terminal and waits until the program's terminal
#                                   has that size
#   e2e_paste TEXT                  pastes TEXT as a terminal does (bracketed where the program
#                                   asked for it)
#   e2e_stop_when WHAT CONDITION MS lets the program run in slices of about 10 ms, stopped
#                                   (SIGSTOP) between them, until CONDITION holds while it is
#                                   stopped, and leaves it stopped; fails once it has run MS
#                                   milliseconds without. A step of any length can so be caught.
#   e2e_stop_at TEXT [MS]           the same, until the screen shows TEXT
#   e2e_continue                    lets a stopped program go on (SIGCONT)
#   e2e_screen                      the visible screen, 25 lines
#   e2e_wait_for TEXT [SECONDS]     until the screen shows TEXT (a fixed string)
#   e2e_wait_gone TEXT [SECONDS]    until it no longer does
#   e2e_wait_exit [SECONDS]         until the program has ended; its exit status in E2E_STATUS
#   e2e_history                     everything the terminal holds, scrollback included
#   e2e_line FILE N                 line N of a CR LF text file, without its CR
#   e2e_fail MESSAGE                prints MESSAGE and the screen, then exits 1
# Every wait fails the test (with the screen) when its time is up. The tmux server is private to
# the test and is stopped at the end, with the folder (E2E_KEEP=1 keeps the folder).
#
# Environment from CTest: RU_BIN (the programs), RU_TOOLS (make_demo), RU_FIXTURES (tests/);
# for programs of another system, RU_RUNNER (the command that runs them, such as wine) and
# RU_EXE_SUFFIX (".exe").

E2E_TIMEOUT=${E2E_TIMEOUT:-15}

e2e_init() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: skipped"
    exit 77
  fi
  : "${RU_BIN:?RU_BIN must name the folder of the programs}"
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ru-e2e.XXXXXX") || exit 1
  E2E_SOCKET="ru-e2e-$$-$RANDOM"
  E2E_SESSION=""
  E2E_STOPPED=""
  local term=tmux-256color
  infocmp "$term" >/dev/null 2>&1 || term=screen-256color
  # No status line, so the pane is the whole 80 x 25 window; a dead pane stays readable.
  cat >"$E2E_DIR/tmux.conf" <<EOF
set -g default-terminal "$term"
set -g status off
set -g remain-on-exit on
set -g default-size 80x25
set -g history-limit 2000
EOF
  trap e2e_cleanup EXIT
}

e2e_tmux() {
  env -u TMUX tmux -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"
}

e2e_cleanup() {
  [ -n "$E2E_STOPPED" ] && kill -CONT "$E2E_STOPPED" 2>/dev/null
  e2e_tmux kill-server >/dev/null 2>&1
  if [ "${E2E_KEEP:-0}" = 1 ]; then
    echo "kept $E2E_DIR"
  else
    rm -rf "$E2E_DIR"
  fi
}

e2e_start() {
  local program=$1 folder=${2:-$E2E_DIR/run}
  local binary="$RU_BIN/$program${RU_EXE_SUFFIX:-}"
  [ -x "$binary" ] || e2e_fail "no program $binary"
  mkdir -p "$folder"
  if [ -n "$E2E_SESSION" ]; then e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1; fi
  E2E_SESSION="$program"
  # The exit status goes to a file: tmux now and then misses the end of its pane's process.
  E2E_STATUS_FILE="$E2E_DIR/$program.status"
  rm -f "$E2E_STATUS_FILE"
  local size=${E2E_SIZE:-80x25}
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "${size%x*}" -y "${size#*x}" -c "$folder" \
    "env ${E2E_ENV:-} ${RU_RUNNER:+'$RU_RUNNER' }'$binary'; echo \$? >'$E2E_STATUS_FILE'; ${E2E_AFTER:-}" ||
    e2e_fail "tmux could not start $program"
  # Keys sent before the program has set the terminal up would be thrown away.
  e2e_wait_until "the program draws its first screen" \
    '[ -n "$(e2e_screen | tr -d " \n")" ]' "$E2E_TIMEOUT"
}

e2e_start_processing() {
  e2e_start "$1" "$2"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys Space
  e2e_wait_for "Please enter the paths for the following Files:"
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  e2e_keys Enter
}

e2e_keys() {
  local key
  for key in "$@"; do
    # Wine's console knows Home and End only as these sequences.
    case "${RU_RUNNER:+wine}$key" in
      wineHome) e2e_tmux send-keys -t "$E2E_SESSION" -l $'\e[H' ;;
      wineEnd) e2e_tmux send-keys -t "$E2E_SESSION" -l $'\e[F' ;;
      *) e2e_tmux send-keys -t "$E2E_SESSION" "$key" ;;
    esac || e2e_fail "could not send $key"
  done
}

e2e_type() {
  e2e_tmux send-keys -t "$E2E_SESSION" -l "$1" || e2e_fail "could not type $1"
}

e2e_bytes() {
  e2e_tmux send-keys -t "$E2E_SESSION" -H "$@" || e2e_fail "could not send the bytes $*"
}

e2e_resize() {
  e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2" || e2e_fail "could not resize to $1 x $2"
  # tmux may hold a resize back for a while after the one before.
  local tty size="$2 $1"
  tty=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_tty}')
  e2e_wait_until "the terminal is $1 x $2" '[ "$(stty -F "$tty" size 2>/dev/null)" = "$size" ]' 5
}

e2e_paste() {
  e2e_tmux set-buffer -b e2e -- "$1" && e2e_tmux paste-buffer -p -d -b e2e -t "$E2E_SESSION" ||
    e2e_fail "could not paste $1"
}

# The program's process: the pane's shell runs it as its child.
e2e_pid() {
  local shell
  shell=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
  pgrep -P "$shell" | head -1
}

e2e_stop_when() {
  local what=$1 condition=$2 budget=$(($3 * 1000)) ran=0 pid start
  pid=${E2E_STOPPED:-$(e2e_pid)}
  [ -n "$pid" ] || e2e_fail "the program is not running"
  start=${EPOCHREALTIME/./}
  for (( ; ; )); do
    kill -STOP "$pid" 2>/dev/null || e2e_fail "the program ended before $what"
    [ -n "$E2E_STOPPED" ] || ran=$((ran + ${EPOCHREALTIME/./} - start))
    E2E_STOPPED=$pid
    # What it wrote before it stopped reaches the screen first.
    sleep 0.02
    eval "$condition" && return 0
    [ "$ran" -lt "$budget" ] || e2e_fail "the program ran $3 ms without $what"
    start=${EPOCHREALTIME/./}
    e2e_continue
    sleep 0.01
  done
}

e2e_stop_at() {
  local text=$1
  e2e_stop_when "the screen shows \"$text\"" 'e2e_screen | grep -qF -- "$text"' \
    "${2:-$((E2E_TIMEOUT * 1000))}"
}

e2e_continue() {
  [ -n "$E2E_STOPPED" ] && kill -CONT "$E2E_STOPPED"
  E2E_STOPPED=""
}

e2e_screen() {
  e2e_tmux capture-pane -p -t "$E2E_SESSION"
}

e2e_history() {
  e2e_tmux capture-pane -p -S - -t "$E2E_SESSION"
}

e2e_ended() {
  [ -s "$E2E_STATUS_FILE" ]
}

# e2e_wait_until DESCRIPTION CONDITION SECONDS
e2e_wait_until() {
  local what=$1 condition=$2 seconds=$3
  local deadline=$((SECONDS + seconds))
  until eval "$condition"; do
    if [ "$SECONDS" -ge "$deadline" ]; then e2e_fail "timed out waiting until $what"; fi
    sleep 0.05
  done
}

e2e_wait_for() {
  local text=$1
  e2e_wait_until "the screen shows \"$text\"" 'e2e_screen | grep -qF -- "$text"' \
    "${2:-$E2E_TIMEOUT}"
}

e2e_wait_gone() {
  local text=$1
  e2e_wait_until "the screen no longer shows \"$text\"" '! e2e_screen | grep -qF -- "$text"' \
    "${2:-$E2E_TIMEOUT}"
}

e2e_wait_exit() {
  e2e_wait_until "the program ends" e2e_ended "${1:-$E2E_TIMEOUT}"
  E2E_STATUS=$(cat "$E2E_STATUS_FILE")
}

e2e_line() {
  sed -n "$2{s/\r\$//;p;q}" "$1"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_SESSION" ]; then
    echo "---- screen ----" >&2
    e2e_screen >&2 2>/dev/null
    echo "----------------" >&2
  fi
  exit 1
}
