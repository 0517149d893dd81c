#!/usr/bin/env bash
# Runs every benchmark binary the build made. Benchmarks that measure both backends get a private
# PostgreSQL cluster in a temporary folder (QUARNELLE_BENCH_PG), stopped whatever the outcome.
set -euo pipefail
build=${1:-build}
. "$(dirname "$0")/pg-cluster.sh"

pgbin=$(pg_server_bin)
if [ -z "${QUARNELLE_BENCH_PG:-}" ] && [ -n "$pgbin" ]; then
  start_pg_cluster "$pgbin" quarnelle-bench-pg
  export QUARNELLE_BENCH_PG="$PG_CLUSTER_CONN"
fi

for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "=== $(basename "$b") ==="
  QT_QPA_PLATFORM=offscreen "$b"
done
