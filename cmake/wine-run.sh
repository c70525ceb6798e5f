#!/usr/bin/env bash
# Runs a Windows program under wine, in a wine prefix of the build's own (RU_WINEPREFIX, or
# wineprefix/ beside the program's build folder), made on first use; a wine server that stays a
# minute after the last program ends makes each start cheap.
set -euo pipefail
program_dir=$(cd "$(dirname "$1")" && pwd)
build_dir=$program_dir
while [ "$build_dir" != / ] && [ ! -e "$build_dir/CMakeCache.txt" ]; do build_dir=$(dirname "$build_dir"); done
[ "$build_dir" = / ] && build_dir=$program_dir
export WINEPREFIX=${RU_WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export LANG=${RU_WINE_LANG:-C.UTF-8}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    [ -e "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
  ) 9>"$WINEPREFIX.lock"
fi
wineserver -p60 >/dev/null 2>&1 || true
exec wine "$@"
