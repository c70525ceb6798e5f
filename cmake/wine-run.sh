#!/usr/bin/env bash
# Runs a Windows program under wine, in a wine prefix of the build's own (RU_WINEPREFIX, or
# wineprefix/ beside the program's build folder), made on first use.
#   wine-run.sh PROGRAM [ARGUMENT...]   runs the program
#   wine-run.sh --start BUILD_FOLDER    starts wine's server and services (before the tests)
#   wine-run.sh --stop BUILD_FOLDER     stops them (after the tests)
# The server and the services wine starts with it are always started here, with no stream of
# the caller's: started by a test's program they would hold the test's output pipe open, and the
# test runner would wait for them until the server ends. The server stays a minute after the
# last program ends, so each start is cheap.
set -euo pipefail
if [ "${1:-}" = --start ] || [ "${1:-}" = --stop ]; then
  action=$1
  build_dir=$(cd "${2:?the build folder}" && pwd)
else
  action=--run
  program_dir=$(cd "$(dirname "$1")" && pwd)
  build_dir=$program_dir
  while [ "$build_dir" != / ] && [ ! -e "$build_dir/CMakeCache.txt" ]; do build_dir=$(dirname "$build_dir"); done
  [ "$build_dir" = / ] && build_dir=$program_dir
fi
export WINEPREFIX=${RU_WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export LANG=${RU_WINE_LANG:-C.UTF-8}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [ "$action" = --stop ]; then
  wineserver -k </dev/null >/dev/null 2>&1 || true
  exit 0
fi
mkdir -p "$WINEPREFIX"
(
  flock 9
  # A server of this prefix already running is left as it is (status 2); a new one gets its
  # services, and on first use the prefix, before any program runs. Neither keeps the lock.
  if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
    if [ -e "$WINEPREFIX/system.reg" ]; then
      wineboot </dev/null >/dev/null 2>&1 9>&- || true
    else
      wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
    fi
  fi
) 9>"$WINEPREFIX.lock"
[ "$action" = --start ] && exit 0
exec wine "$@"
