#!/usr/bin/env bash
# Every manual page renders without a warning, under mandoc's lint and under groff with all
# warnings on; a page only one of them would complain about still fails. Skipped when neither
# tool is installed.
# Usage: man_pages_test.sh PAGE...
set -u
have_mandoc=0 have_groff=0
command -v mandoc >/dev/null && have_mandoc=1
command -v groff >/dev/null && have_groff=1
if [ $have_mandoc = 0 ] && [ $have_groff = 0 ]; then
  echo "neither mandoc nor groff is installed: skipped"
  exit 77
fi
failed=0
for page in "$@"; do
  if [ $have_mandoc = 1 ] && ! mandoc -T lint -W warning "$page"; then
    failed=1
  fi
  if [ $have_groff = 1 ]; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
      echo "$warnings"
      failed=1
    fi
  fi
done
exit $failed
