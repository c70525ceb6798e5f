#!/usr/bin/env bash
# The packages of `make package` as users get them (.ci/run runs this after it):
#   the .deb passes lintian, and unpacked its programs name the release the package is named by
#   and its manual pages show; the zip holds stripped, versioned programs whose --help names the
#   text manual beside them, and CR LF texts; the tarball holds the tracked files, and its
#   unpacked copy builds with `make` and makes the same three packages, byte for byte.
# Usage (from the top of the tree, after make package): packages_test.sh
set -euo pipefail
packages=$PWD/build/packages
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ru-packages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
only() {  # the one file of build/packages that matches
  local found=("$packages"/$1)
  [ ${#found[@]} = 1 ] && [ -e "${found[0]}" ] || fail "not one $1 in $packages: ${found[*]}"
  echo "${found[0]}"
}
deb=$(only 'recipe-utilities_*.deb')
zip=$(only 'recipe-utilities-*-win64.zip')
tarball=$(only 'recipe-utilities-*.tar.gz')

echo "== lintian $(basename "$deb")"
lintian --fail-on error,warning "$deb" || fail "lintian"

echo "== the .deb unpacked"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
version=$("$root/usr/bin/gmlw" --version | sed -n '1s/^gmlw (Recipe Utilities) //p')
[ -n "$version" ] || fail "gmlw --version: $("$root/usr/bin/gmlw" --version)"
for name in "recipe-utilities_${version}_$(dpkg --print-architecture).deb" \
  "recipe-utilities-$version-win64.zip" "recipe-utilities-$version.tar.gz"; do
  [ -e "$packages/$name" ] || fail "no $name: the packages are not named by version $version"
done
for program in vssl tndr gmlw; do
  "$root/usr/bin/$program" --version >"$scratch/version" || fail "$program --version"
  [ "$(head -n 1 "$scratch/version")" = "$program (Recipe Utilities) $version" ] ||
    fail "$program --version: $(head -n 1 "$scratch/version")"
  grep -q "MIT License" "$scratch/version" || fail "$program --version names no licence"
  readelf -S "$root/usr/bin/$program" | grep -q '\.symtab' && fail "usr/bin/$program is not stripped"
  page=$root/usr/share/man/man1/$program.1.gz
  MANWIDTH=80 man -l "$page" >"$scratch/page" 2>"$scratch/man-errors" || fail "man -l $page"
  [ ! -s "$scratch/man-errors" ] || fail "man -l $page: $(cat "$scratch/man-errors")"
  grep -q "Recipe Utilities $version" "$scratch/page" || fail "$program.1 does not show $version"
done
for file in README.md copyright changelog.gz; do
  [ -s "$root/usr/share/doc/recipe-utilities/$file" ] || fail "no usr/share/doc/recipe-utilities/$file"
done

echo "== $(basename "$zip")"
folder=recipe-utilities-$version-win64
expected="$folder/GMLW.TXT
$folder/LICENSE.txt
$folder/README.txt
$folder/TNDR.TXT
$folder/VSSL.TXT
$folder/gmlw.exe
$folder/tndr.exe
$folder/vssl.exe"
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the zip holds:"$'\n'"$listed"
unzip -q "$zip" -d "$scratch/zip"
for text in GMLW.TXT TNDR.TXT VSSL.TXT LICENSE.txt README.txt; do
  file=$scratch/zip/$folder/$text
  [ -s "$file" ] || fail "$text is empty"
  # Every line ends in CR LF: no LF without its CR.
  ! grep -q $'[^\r]$\|^$' "$file" || fail "$text has a line end without CR"
done
grep -q "Recipe Utilities $version" "$scratch/zip/$folder/GMLW.TXT" || fail "GMLW.TXT does not show $version"
for program in vssl tndr gmlw; do
  exe=$scratch/zip/$folder/$program.exe
  x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' && fail "$program.exe is not stripped"
  x86_64-w64-mingw32-objdump -t "$exe" | grep -q 'no symbols' || fail "$program.exe has symbols"
  resource=$(strings -el "$exe")
  grep -qx "$version" <<<"$resource" && grep -qx "Recipe Utilities" <<<"$resource" &&
    grep -q "^Copyright (c) [0-9]" <<<"$resource" || fail "$program.exe has no version resource"
done
if command -v wine >/dev/null && [ -d build/windows/wineprefix ]; then
  export RU_WINEPREFIX=$PWD/build/windows/wineprefix
  run=$PWD/cmake/wine-run.sh
  (cd "$scratch/zip/$folder" && "$run" ./gmlw.exe --help) >"$scratch/help" || fail "gmlw.exe --help"
  "$run" --stop "$PWD/build/windows"
  last=$(tail -n 1 "$scratch/help" | tr -d '\r')
  [ "$last" = "More in the manual: GMLW.TXT beside gmlw.exe" ] || fail "gmlw.exe --help ends: $last"
else
  echo "(gmlw.exe --help not run: no wine, or no wine prefix from make test-windows)"
fi

echo "== $(basename "$tarball") unpacked: make, then make package"
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
  diff <(git ls-files | LC_ALL=C sort) \
    <(tar -tzf "$tarball" | sed "s|^recipe-utilities-$version/||" | LC_ALL=C sort) ||
    fail "the tarball's files are not the tracked files"
fi
tar -xzf "$tarball" -C "$scratch"
copy=$scratch/recipe-utilities-$version
# The copy's packages take their date from its files, which carry the one these were made with.
(cd "$copy" && unset SOURCE_DATE_EPOCH && make JOBS="${JOBS:-2}" >"$scratch/make.log" 2>&1) ||
  { tail -n 30 "$scratch/make.log"; fail "make in the unpacked tarball"; }
(cd "$copy" && unset SOURCE_DATE_EPOCH && make package JOBS="${JOBS:-2}" >"$scratch/package.log" 2>&1) ||
  { tail -n 30 "$scratch/package.log"; fail "make package in the unpacked tarball"; }
for package in "$deb" "$zip" "$tarball"; do
  cmp "$package" "$copy/build/packages/$(basename "$package")" ||
    fail "$(basename "$package") differs when made again from the tarball"
done
echo "packages ok: $(basename "$deb"), $(basename "$zip"), $(basename "$tarball")"
