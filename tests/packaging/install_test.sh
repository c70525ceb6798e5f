#!/usr/bin/env bash
# The install rules put the programs, the compressed manual pages and the docs under DESTDIR and
# the prefix, in the GNU layout, and nothing outside them; uninstalling (make uninstall's script)
# takes all of it away again.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=${1:?the build folder}
source=${2:?the source folder}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ru-install.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

if ! DESTDIR="$scratch/stage" cmake --install "$build" --prefix /opt/recipes >"$scratch/log" 2>&1; then
  cat "$scratch/log"
  echo "cmake --install failed"
  exit 1
fi

expected="bin/gmlw
bin/tndr
bin/vssl
share/doc/recipe-utilities/LICENSE
share/doc/recipe-utilities/README.md
share/man/man1/gmlw.1.gz
share/man/man1/tndr.1.gz
share/man/man1/vssl.1.gz"
actual=$(cd "$scratch/stage/opt/recipes" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi
if [ "$(cd "$scratch/stage" && ls)" != opt ]; then
  echo "files were installed outside the prefix:"
  (cd "$scratch/stage" && find . -type f)
  exit 1
fi
for program in gmlw tndr vssl; do
  [ -x "$scratch/stage/opt/recipes/bin/$program" ] || { echo "bin/$program is not executable"; exit 1; }
  cmp -s <(gzip -dc "$scratch/stage/opt/recipes/share/man/man1/$program.1.gz") "$source/man/$program.1" ||
    { echo "man1/$program.1.gz is not man/$program.1"; exit 1; }
done

if ! DESTDIR="$scratch/stage" cmake -DMANIFEST="$build/install_manifest.txt" -P "$source/cmake/uninstall.cmake" >"$scratch/log" 2>&1; then
  cat "$scratch/log"
  echo "uninstall failed"
  exit 1
fi
left=$(cd "$scratch/stage" && find . -type f -o -name recipe-utilities)
if [ -n "$left" ]; then
  echo "left after uninstalling:"
  echo "$left"
  exit 1
fi
