#!/usr/bin/env bash
# The release as the build holds it: its version is the one the manual pages' headings and the
# changelog's latest entry give, and the licence's copyright line the one of the pages.
# Usage: version_test.sh VERSION LICENSE CHANGELOG PAGE...
set -u
version=$1 licence=$2 changelog=$3
shift 3
copyright=$(grep -m1 '^Copyright ' "$licence")
failed=0
for page in "$@"; do
  heading=$(grep -m1 '^\.TH ' "$page")
  case $heading in
    *"\"Recipe Utilities $version\""*) ;;
    *) echo "$page: the heading does not name Recipe Utilities $version: $heading"; failed=1 ;;
  esac
  grep -qF "$copyright" "$page" || { echo "$page: no '$copyright'"; failed=1; }
done
latest=$(head -n 1 "$changelog")
case $latest in
  "recipe-utilities ($version) "*) ;;
  *) echo "$changelog: the latest entry is not $version: $latest"; failed=1 ;;
esac
exit $failed
