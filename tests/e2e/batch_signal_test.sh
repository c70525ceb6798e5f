#!/usr/bin/env bash
# Interrupts, terminates, hangs up, quits and breaks the pipe of batch runs of tndr (standard
# input, output and error not a terminal) at random moments while it sorts an index of a few
# thousand recipes and writes its titles list: each ends with 128 + the signal (or 0 when it was
# done), the folder always holds the old or the complete new index as INDEX.MME, never a
# half-swapped one, and no work file is left in the current folder. A dry run so ended leaves the
# folder as it found it.
set -euo pipefail

bin="${RU_BIN:-}/tndr"
[[ -x "$bin" ]] || { echo "no tndr at '$bin'"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is needed to make the index"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$bin" "$work" <<'PYTHON'
import os, random, shutil, signal, subprocess, sys, time

binary, work = sys.argv[1], sys.argv[2]
seed = int(os.environ.get("BATCH_SIGNAL_SEED", time.time_ns() % 1000000))
rng = random.Random(seed)
print(f"seed {seed}")

RECORD = 634
words = ["Apple", "Bean", "Chili", "Zucchini", "Soup", "Bread", "Pie", "&", "and", "Ham"]

def record():
    title = " ".join(rng.choice(words) for _ in range(rng.randint(1, 6)))[:60]
    rec = bytearray(rng.getrandbits(8) for _ in range(RECORD))
    rec[0] = len(title)
    rec[1:61] = title.encode().ljust(60, b" ")
    return bytes(rec)

old = b"".join(record() for _ in range(3000))
settings = ["Y", "Y", "Y", "N", "Y", "Y", " " * 15, ".\\", "DB\\"] + [""] * 89
prm = "".join(s + "\r\n" for s in settings).encode()

def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "DB"))
    with open(os.path.join(folder, "DB", "INDEX.MME"), "wb") as f:
        f.write(old)
    with open(os.path.join(folder, "TNDR.PRM"), "wb") as f:
        f.write(prm)

def run(folder, *options):
    return subprocess.Popen([binary, "--batch", *options], cwd=folder, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None

reference = os.path.join(work, "reference")
fresh(reference)
begin = time.monotonic()
process = run(reference)
_, err = process.communicate(timeout=60)
seconds = time.monotonic() - begin
assert process.returncode == 0, f"the whole run ended with {process.returncode}: {err!r}"
new = read(os.path.join(reference, "DB", "INDEX.MME"))
assert new is not None and new != old and len(new) == len(old)

folder = os.path.join(work, "run")

def signalled(i, *options):
    """A run of the folder made fresh, ended by a signal at a random moment: how, and the files
    of the database folder it left."""
    fresh(folder)
    sig = rng.choice([signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT,
                      signal.SIGPIPE])
    delay = rng.uniform(0, seconds * 1.2)
    process = run(folder, *options)
    time.sleep(delay)
    process.send_signal(sig)
    _, err = process.communicate(timeout=60)
    status = process.returncode
    how = f"run {i}: {sig.name} after {delay * 1000:.1f} ms"
    # A signal in the first instants, before the program has set its handlers, ends it the
    # system's way (shells show 128 + the signal all the same).
    assert status in (0, 128 + sig, -sig), f"{how}: {status}"
    left = [name for name in os.listdir(folder) if name.upper().startswith("TMP001.")]
    assert not left, f"{how} left {left}"
    return how, sorted(os.listdir(os.path.join(folder, "DB")))

for i in range(20):
    how, files = signalled(i, "--dry-run")
    assert files == ["INDEX.MME"], f"dry {how} left {files} in DB"
    assert read(os.path.join(folder, "DB", "INDEX.MME")) == old, f"dry {how} changed INDEX.MME"
    assert read(os.path.join(folder, "TNDR.PRM")) == prm, f"dry {how} changed TNDR.PRM"

seen = {"old": 0, "new": 0}
for i in range(40):
    how, _ = signalled(i)
    mme = read(os.path.join(folder, "DB", "INDEX.MME"))
    if mme == old:
        seen["old"] += 1
    elif mme == new:
        assert read(os.path.join(folder, "DB", "INDEX.BAK")) == old, f"run {i}: no backup"
        seen["new"] += 1
    else:
        sys.exit(f"{how} left INDEX.MME {'missing' if mme is None else 'of another content'}")
print("after each signal the folder held:", ", ".join(f"{k} {v}" for k, v in seen.items()))
PYTHON
