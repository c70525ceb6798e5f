#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and runs each on its corpus for the given time, at most four at once. Prints, per
# target, the executions reached and whether anything was found.
#
#   bench/fuzz.sh [SECONDS] [TARGET...]     (default 120 seconds, every target)
#
# The seeds in tests/fuzz/corpus/<target>/ are only read; what the fuzzer learns goes to
# build/fuzz/work/<target>/, findings (crash-, leak-, timeout-, oom- files) to
# build/fuzz/findings/<target>/, and each log to build/fuzz/logs/<target>.log. A finding is
# replayed with: build/fuzz/tests/fuzz/fuzz_<target> <file>
set -u
cd "$(dirname "$0")/.."

seconds=${1:-120}
shift || true
jobs=${FUZZ_JOBS:-4}
if ((jobs > 4)); then jobs=4; fi

cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$jobs" >build-fuzz.log 2>&1 || {
  cat build-fuzz.log
  rm -f build-fuzz.log
  exit 1
}
rm -f build-fuzz.log

bin=build/fuzz/tests/fuzz
targets=("$@")
if ((${#targets[@]} == 0)); then
  for program in "$bin"/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

# Longer inputs where a file holds many records; shorter path texts, whose every component
# costs the real file system a walk of the path so far (320 bytes still hold a name past the
# system's limit of 255; the corpus holds a text past its path limit).
max_len() {
  case $1 in
    index_records) echo 16384 ;;
    path_mapping) echo 320 ;;
    *) echo 4096 ;;
  esac
}

run() {
  local target=$1
  local work=build/fuzz/work/$target findings=build/fuzz/findings/$target
  mkdir -p "$work" "$findings" build/fuzz/logs
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "tests/fuzz/corpus/$target" >"build/fuzz/logs/$target.log" 2>&1
  echo $? >"build/fuzz/logs/$target.status"
}

for target in "${targets[@]}"; do
  if [[ ! -x $bin/fuzz_$target ]]; then
    echo "no fuzz target $target" >&2
    exit 1
  fi
  rm -rf "build/fuzz/findings/$target"
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
  run "$target" &
done
wait

printf '%-18s %14s %10s  %s\n' target executions per-second result
failed=0
for target in "${targets[@]}"; do
  log=build/fuzz/logs/$target.log
  status=$(cat "build/fuzz/logs/$target.status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [[ -z $executions ]]; then
    executions=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  fi
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "build/fuzz/findings/$target" -type f | wc -l)
  if ((status == 0 && found == 0)); then
    result="nothing found"
  else
    result="FOUND (exit $status, $found files in build/fuzz/findings/$target, log $log)"
    failed=1
  fi
  printf '%-18s %14s %10s  %s\n' "$target" "${executions:-?}" "${rate:-?}" "$result"
done
exit $failed
