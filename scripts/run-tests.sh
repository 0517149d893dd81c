#!/usr/bin/env bash
# Runs the whole suite on SQLite, then again on a private PostgreSQL cluster that lives in a
# temporary folder for the length of the run and is stopped whatever the outcome.
set -uo pipefail
build=${1:-build}
jobs=$(nproc)
status=0
. "$(dirname "$0")/pg-cluster.sh"

echo "=== Test run on SQLite ==="
QUARNELLE_TEST_BACKEND=sqlite ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 || status=1

pgbin=$(pg_server_bin)
if [ -z "$pgbin" ]; then
  echo "PostgreSQL server binaries not found: the PostgreSQL run cannot start." >&2
  exit 1
fi
start_pg_cluster "$pgbin" quarnelle-pg max_connections=300 fsync=off synchronous_commit=off full_page_writes=off || exit 1

echo "=== Test run on PostgreSQL ==="
QUARNELLE_TEST_BACKEND=postgresql QUARNELLE_TEST_PG="$PG_CLUSTER_CONN" \
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 || status=1

exit $status
