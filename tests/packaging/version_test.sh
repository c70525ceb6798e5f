#!/usr/bin/env bash
# The release's version, held by the build, is the one the manual pages' headings and the
# changelog's latest entry give.
# Usage: version_test.sh VERSION CHANGELOG PAGE...
set -u
version=$1 changelog=$2
shift 2
failed=0
for page in "$@"; do
  heading=$(grep -m1 '^\.TH ' "$page")
  case $heading in
    *"\"Recipe Utilities $version\""*) ;;
    *) echo "$page: the heading does not name Recipe Utilities $version: $heading"; failed=1 ;;
  esac
done
latest=$(head -n 1 "$changelog")
case $latest in
  "recipe-utilities ($version) "*) ;;
  *) echo "$changelog: the latest entry is not $version: $latest"; failed=1 ;;
esac
exit $failed
