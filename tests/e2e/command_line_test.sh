# The options of each program, run without a terminal: what goes to standard output and to
# standard error, the exit status, and that no file appears in the current folder; output that
# cannot be written is said on standard error and fails the run.
set -u
bin=${RU_BIN:?RU_BIN names the folder of the programs}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $program $args: $*"; exit 1; }

# Each case: the arguments, the exit status, then what stdout and stderr must be:
#   usage    the usage text (first line "Usage: PROGRAM [OPTION]", ends with "man PROGRAM")
#   version  the release's version (RU_VERSION) in the GNU layout, with the copyright and licence
#   bad:TEXT    two lines: "PROGRAM: TEXT", then "Try 'PROGRAM --help' for more information."
#   nosettings  one line naming the missing settings file, one with the error's code
#   empty    nothing
cases=(
  "-h|0|usage|empty"
  "--help|0|usage|empty"
  "--version|0|version|empty"
  "--batch --help|0|usage|empty"
  "--version -b|0|version|empty"
  "-bh|0|usage|empty"
  "-b|1|empty|nosettings"
  "--batch|1|empty|nosettings"
  "-b --|1|empty|nosettings"
  "-x|2|empty|bad:invalid option -- 'x'"
  "--bogus|2|empty|bad:unrecognized option '--bogus'"
  "help|2|empty|bad:extra operand 'help'"
  "-- --help|2|empty|bad:extra operand '--help'"
  "--help=yes|2|empty|bad:option '--help' doesn't allow an argument"
  "--help -q|2|empty|bad:invalid option -- 'q'"
)

check() {
  local file=$1 kind=$2
  case $kind in
    empty) [ ! -s "$file" ] || fail "expected nothing, got: $(cat "$file")" ;;
    usage)
      [ "$(head -n 1 "$file")" = "Usage: $program [OPTION]" ] || fail "no usage: $(cat "$file")"
      [ "$(tail -n 1 "$file")" = "More in the manual page: man $program" ] ||
        fail "usage does not end as it should: $(tail -n 1 "$file")"
      grep -q -- "--batch" "$file" || fail "usage without --batch"
      [ "$(awk 'length > 79' "$file")" = "" ] || fail "usage lines wider than 79 columns" ;;
    version)
      [ "$(head -n 1 "$file")" = "$program (Recipe Utilities) ${RU_VERSION:?}" ] &&
        grep -q "^Copyright (c) [0-9]" "$file" && grep -q "MIT License" "$file" ||
        fail "version: $(cat "$file")" ;;
    bad:*)
      printf '%s: %s\nTry '\''%s --help'\'' for more information.\n' \
        "$program" "${kind#bad:}" "$program" | cmp -s - "$file" || fail "usage error: $(cat "$file")" ;;
    nosettings)
      local settings
      settings=$(echo "$program" | tr a-z A-Z).PRM
      [ "$(wc -l <"$file")" = 2 ] || fail "expected two lines: $(cat "$file")"
      [ "$(head -n 1 "$file")" = "$program: $settings is not in the current folder" ] ||
        fail "missing settings: $(cat "$file")"
      grep -q "^$program: error 53 in section 1: File not found$" "$file" ||
        fail "missing settings: $(cat "$file")" ;;
  esac
}

for program in vssl tndr gmlw; do
  for entry in "${cases[@]}"; do
    IFS='|' read -r args want out err <<<"$entry"
    run="$dir/run"
    mkdir "$run"
    # shellcheck disable=SC2086 # the arguments are split on purpose
    (cd "$run" && exec "$bin/$program" $args </dev/null >"$dir/out" 2>"$dir/err")
    status=$?
    [ "$status" = "$want" ] || fail "exit status $status, expected $want; stderr: $(cat "$dir/err")"
    check "$dir/out" "$out"
    check "$dir/err" "$err"
    [ -z "$(ls -A "$run")" ] || fail "left in the folder: $(ls -A "$run")"
    rm -rf "$run"
  done
  # A control byte in an argument is shown escaped, never raw.
  args="control byte"
  (cd "$dir" && "$bin/$program" $'--\033[2J' </dev/null >/dev/null 2>"$dir/err")
  [ "$(head -n 1 "$dir/err")" = "$program: unrecognized option '--\\x1b[2J'" ] ||
    fail "$(head -n 1 "$dir/err")"

  # Help and version that cannot be written: a full device, a closed output.
  for args in --help --version; do
    (cd "$dir" && "$bin/$program" "$args" >/dev/full 2>"$dir/err")
    status=$?
    [ "$status" = 1 ] || fail "on a full device: exit status $status"
    [ "$(cat "$dir/err")" = "$program: write error: No space left on device" ] ||
      fail "on a full device: $(cat "$dir/err")"
    (cd "$dir" && "$bin/$program" "$args" >&- 2>"$dir/err")
    status=$?
    [ "$status" = 1 ] || fail "with output closed: exit status $status"
    [ "$(cat "$dir/err")" = "$program: write error: Bad file descriptor" ] ||
      fail "with output closed: $(cat "$dir/err")"
  done
  # With standard error closed as well nothing can be said; the status still tells.
  args="--help, both closed"
  (cd "$dir" && "$bin/$program" --help >&- 2>&-)
  status=$?
  [ "$status" = 1 ] || fail "exit status $status"
done
echo ok
