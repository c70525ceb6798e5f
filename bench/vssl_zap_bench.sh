#!/bin/bash
# The zap run benchmark with every core and on two cores, on the same generated collection (ten
# folders unless told; vssl_zap_bench.cpp says how it differs from a run as users make one).
# Usage: bench/vssl_zap_bench.sh [FOLDER] [RECIPES] [RUNS] [FOLDERS]  (after: make bench)
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/bench/bench/vssl_zap_bench
folder=${1:-$here/build/bench/vssl_data}
uptime
echo "== every core"
"$bin" "$folder" "${2:-1000000}" "${3:-5}" "${4:-10}"
echo "== two cores (taskset -c 0,1)"
taskset -c 0,1 "$bin" "$folder" "${2:-1000000}" "${3:-5}" "${4:-10}"
