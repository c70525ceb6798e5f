#!/usr/bin/env bash
# Kills tndr (SIGKILL) at many random moments while it sorts an index of a few thousand
# recipes, and checks after each kill that the folder still holds a complete index: INDEX.MME
# the old or the complete new index, or, only between the two renames of the swap, the old
# index as INDEX.BAK beside a complete INDEX.NEW.
set -euo pipefail

bin="${RU_BIN:-}/tndr"
[[ -x "$bin" ]] || { echo "no tndr at '$bin'"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is needed to drive a pty"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$bin" "$work" <<'PYTHON'
import os, pty, random, select, shutil, signal, struct, sys, time, fcntl, termios

binary, work = sys.argv[1], sys.argv[2]
seed = int(os.environ.get("TNDR_KILL_SEED", time.time_ns() % 1000000))
kills = int(os.environ.get("TNDR_KILLS", "150"))
rng = random.Random(seed)
print(f"seed {seed}, {kills} kills")

RECORD = 634
words = ["Apple", "apple", "Bean", "Chili", "Zucchini", "Soup", "Bread", "Pie", "&", "and",
         "Ham", "Stew", "Cake", "Tart", "~", "Hot", "Sour", "Sweet", "Onion", "Crab"]

def record(k):
    title = " ".join(rng.choice(words) for _ in range(rng.randint(1, 6)))[:60]
    rec = bytearray(rng.getrandbits(8) for _ in range(RECORD))
    rec[0] = len(title)
    rec[1:61] = title.encode().ljust(60, b"\xfa")
    return bytes(rec)

old = b"".join(record(k) for k in range(1, 3001)) + b"tail"
settings = ["N", "Y", "Y", "N", "Y", "Y", " " * 15, ".\\", "DB\\"] + [""] * 89
prm = "".join(s + "\r\n" for s in settings).encode()

def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "DB"))
    with open(os.path.join(folder, "DB", "INDEX.MME"), "wb") as f:
        f.write(old)
    with open(os.path.join(folder, "TNDR.PRM"), "wb") as f:
        f.write(prm)

# Past the title screen, the path check (F5) and the parameter screen (ENTER).
KEYS = b"x" + b"\x1b[15~" + b"\r"

def start(folder):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm-256color", ESCDELAY="25")
        os.execve(binary, [binary], env)
    os.write(fd, KEYS)
    return pid, fd

def drain(fd, until):
    while True:
        left = until - time.monotonic()
        if left <= 0:
            return True
        r, _, _ = select.select([fd], [], [], left)
        if r:
            try:
                if not os.read(fd, 65536):
                    return False
            except OSError:
                return False

def run_to_end(folder):
    begin = time.monotonic()
    pid, fd = start(folder)
    drain(fd, begin + 60)
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return time.monotonic() - begin, os.waitstatus_to_exitcode(status)

def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None

# One whole run gives the complete new index and the time to spread the kills over.
reference = os.path.join(work, "reference")
fresh(reference)
seconds, status = run_to_end(reference)
new = read(os.path.join(reference, "DB", "INDEX.MME"))
assert status == 0, f"the whole run ended with status {status}"
assert read(os.path.join(reference, "DB", "INDEX.BAK")) == old, "INDEX.BAK is not the old index"
assert new is not None and len(new) == 3000 * RECORD and new != old[:3000 * RECORD]
print(f"a whole run takes {seconds * 1000:.0f} ms")

folder = os.path.join(work, "run")
seen = {"old": 0, "new": 0, "between renames": 0}
for i in range(kills):
    fresh(folder)
    delay = rng.uniform(0, seconds * 1.1)
    pid, fd = start(folder)
    drain(fd, time.monotonic() + delay)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    db = os.path.join(folder, "DB")
    mme, bak, nxt = (read(os.path.join(db, n)) for n in ("INDEX.MME", "INDEX.BAK", "INDEX.NEW"))
    if mme == old:
        seen["old"] += 1
    elif mme == new:
        assert bak == old, f"kill {i} after {delay * 1000:.1f} ms: new index without its backup"
        seen["new"] += 1
    elif mme is None and bak == old and nxt == new:
        seen["between renames"] += 1
    else:
        sizes = [None if x is None else len(x) for x in (mme, bak, nxt)]
        sys.exit(f"kill {i} after {delay * 1000:.1f} ms left no complete index: "
                 f"INDEX.MME, INDEX.BAK, INDEX.NEW sizes {sizes}")
print("after each kill the folder held:", ", ".join(f"{k} {v}" for k, v in seen.items()))
PYTHON
