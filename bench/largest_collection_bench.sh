#!/usr/bin/env bash
# The largest collection the index format allows, 90 folders of 99,999 recipes (8,999,910
# recipes, about 5.7 GB of index): gmlw with the titles list and the duplicate search against
# `LC_ALL=C sort -S 256M` of its work file (paused and back to back, with both peak memories),
# then one run each of tndr (sort databases) and vssl (the zap run) for their times and peak
# memory. About 6 GB of disk under BENCH_DIR (default: a fresh temporary folder), removed at the
# end unless KEEP=1.
# Usage: bench/largest_collection_bench.sh [BUILD_BIN_DIR] [RUNS]   (`make bench` builds it)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$repo/build/bench/bench}
runs=${2:-3}
work=${BENCH_DIR:-}
if [[ -z $work ]]; then
  work=$(mktemp -d)
fi
[[ ${KEEP:-0} == 1 ]] || trap 'rm -rf "$work"' EXIT

titles=()
for candidate in "$repo/../shared/data/real-titles.tsv" "$repo/../../shared/data/real-titles.tsv"; do
  if [[ -r $candidate ]]; then titles=(--titles "$candidate"); break; fi
done

echo "machine: $(nproc) cores; load:$(uptime | sed 's/.*load average//')"
if [[ ! -f $work/DB90/INDEX.MME ]]; then
  "$bin/make_databases" "$work" --recipes 8999910 --folders 90 "${titles[@]}"
fi
echo; echo "== gmlw, titles list and duplicate search, against sort -S 256M =="
"$bin/gmlw_bench" "$work" --runs "$runs" --options YYNNNN --sort-memory 256M
echo; echo "== tndr, sort databases (one pair) =="
"$bin/tndr_bench" "$work" --runs 1
echo; echo "== vssl, zap run (one pair) =="
"$bin/vssl_bench" "$work" --runs 1
echo; echo "load after:$(uptime | sed 's/.*load average//')"
