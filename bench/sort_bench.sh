#!/usr/bin/env bash
# Times the built-in sort against `LC_ALL=C sort` on generated work files in the duplicate
# finder's layout (medians of several runs after a warm-up, both in the same run):
#   1,000,000 lines with all cores, the same limited to two cores, and 5,000,000 lines with the
#   default budget (an external merge) against `sort -S 256M`.
# Usage: bench/sort_bench.sh [BUILD_BIN_DIR]   (default build/bench/bench; `make bench` builds it)
# Titles are read from REAL_TITLES (tab-separated: source, title, categories) when it is set or
# found beside the repository; otherwise they are made up. Files go to SORT_BENCH_DIR or a fresh
# temporary folder, which is removed at the end.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$repo/build/bench/bench}
repetitions=${SORT_BENCH_REPETITIONS:-7}

titles=${REAL_TITLES:-}
if [[ -z $titles ]]; then
  for candidate in "$repo/../shared/data/real-titles.tsv" "$repo/../../shared/data/real-titles.tsv"; do
    if [[ -r $candidate ]]; then titles=$candidate; break; fi
  done
fi

work=${SORT_BENCH_DIR:-}
if [[ -z $work ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

echo "machine: $(nproc) cores; load:$(uptime | sed 's/.*load average//')"
"$bin/make_work_file" 1000000 "$work/W1M.TXT" ${titles:+"$titles"}
"$bin/make_work_file" 5000000 "$work/W5M.TXT" ${titles:+"$titles"}

flags=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
       --benchmark_report_aggregates_only=true --benchmark_color=false)

echo; echo "== 1,000,000 lines, all cores =="
"$bin/sort_bench" --input="$work/W1M.TXT" "${flags[@]}"
echo; echo "== 1,000,000 lines, 2 cores (taskset -c 0,1) =="
taskset -c 0,1 "$bin/sort_bench" --input="$work/W1M.TXT" "${flags[@]}"
echo; echo "== 5,000,000 lines, default budget (external merge) against sort -S 256M =="
"$bin/sort_bench" --input="$work/W5M.TXT" --sort_memory=256M "${flags[@]}"
echo; echo "load after:$(uptime | sed 's/.*load average//')"
