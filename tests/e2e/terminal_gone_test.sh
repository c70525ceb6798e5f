# A program whose terminal goes away without a hang-up signal (it runs in a session of its own,
# so closing the terminal signals nobody) sees the end of its input and ends as on a hang-up,
# instead of polling a dead terminal for ever.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
e2e_init
command -v setsid >/dev/null || { echo "setsid is not installed: skipped"; exit 77; }

mkdir -p "$E2E_DIR/run"
pidfile="$E2E_DIR/pid"
E2E_SESSION=gone
e2e_tmux new-session -d -s gone -x 80 -y 25 -c "$E2E_DIR/run" \
  "setsid -w sh -c 'echo \$\$ >\"$pidfile\"; exec \"$RU_BIN/gmlw\"'" || e2e_fail "tmux could not start gmlw"
e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
pid=$(cat "$pidfile")
E2E_SESSION=""
e2e_tmux kill-server
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  e2e_fail "gmlw still runs 5 s after its terminal went away"
fi
echo "ok"
