# The Windows programs under wine and the POSIX ones, each on its own copy of two generated
# databases: Gemlow's DUPES.TXT and TITLES.TXT, and Tandril's rewritten indexes, their backups
# and its TITLES.TXT are the same byte for byte.
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" || exit 1
e2e_init
posix_bin=${RU_POSIX_BIN:-}
if [ ! -x "$posix_bin/gmlw" ] || [ ! -x "${RU_TOOLS:-}/make_databases" ]; then
  echo "no POSIX build to compare with: skipped"
  exit 77
fi
windows_bin=$RU_BIN windows_runner=$RU_RUNNER

data="$E2E_DIR/data"
"$RU_TOOLS/make_databases" "$data" --recipes 6000 --folders 2 --titles /nonexistent >/dev/null ||
  e2e_fail "make_databases failed"
settings() {
  printf '%s\r\n' "$@" .\\
  printf 'DB01\\\r\nDB02\\\r\n'
  for _ in $(seq 88); do printf '\r\n'; done
}
settings Y Y N N N N >"$data/GMLW.PRM"
settings Y Y Y N Y Y "~              " >"$data/TNDR.PRM"

# run SIDE PROGRAM: the program of the POSIX or the Windows build through its dialogue.
run() {
  local side=$1 program=$2
  if [ "$side" = posix ]; then
    RU_BIN=$posix_bin RU_RUNNER="" RU_EXE_SUFFIX=""
  else
    RU_BIN=$windows_bin RU_RUNNER=$windows_runner RU_EXE_SUFFIX=.exe
  fi
  e2e_start "$program" "$E2E_DIR/$side"
  e2e_wait_for "Press any key to continue or <ESCAPE> to abort . . ."
  e2e_keys Space
  e2e_wait_for 'Database File  2: DB02\'
  e2e_keys F5
  e2e_wait_for "Please fill in the following parameters:"
  e2e_keys Enter
  e2e_wait_exit 120
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$side $program ended with status $E2E_STATUS"
}

for side in posix windows; do
  cp -r "$data" "$E2E_DIR/$side"
  run "$side" gmlw
  mv "$E2E_DIR/$side/TITLES.TXT" "$E2E_DIR/$side/GMLW-TITLES.TXT"
  run "$side" tndr
done
for file in DUPES.TXT GMLW-TITLES.TXT TITLES.TXT DB01/INDEX.MME DB02/INDEX.MME DB01/INDEX.BAK \
  DB02/INDEX.BAK; do
  [ -s "$E2E_DIR/posix/$file" ] || e2e_fail "the POSIX build wrote no $file"
  cmp "$E2E_DIR/posix/$file" "$E2E_DIR/windows/$file" || e2e_fail "$file differs"
done
cmp -s "$data/DB01/INDEX.MME" "$E2E_DIR/windows/DB01/INDEX.MME" && e2e_fail "DB01 was not rewritten"
echo "ok"
