#!/bin/bash
# The zap run benchmark with every core and on two cores, on the same generated database.
# Usage: bench/vssl_zap_bench.sh [FOLDER] [RECIPES] [RUNS]  (after: cmake --preset bench && cmake --build --preset bench)
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/bench/bench/vssl_zap_bench
folder=${1:-$here/build/bench/vssl_data}
uptime
echo "== every core"
"$bin" "$folder" "${2:-1000000}" "${3:-5}"
echo "== two cores (taskset -c 0,1)"
taskset -c 0,1 "$bin" "$folder" "${2:-1000000}" "${3:-5}"
