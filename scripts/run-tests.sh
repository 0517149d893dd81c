#!/usr/bin/env bash
# Runs the whole suite on SQLite, then again on a private PostgreSQL cluster that lives in a
# temporary folder for the length of the run and is stopped whatever the outcome.
set -uo pipefail
build=${1:-build}
jobs=$(nproc)
status=0

echo "=== Test run on SQLite ==="
QUARNELLE_TEST_BACKEND=sqlite ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 || status=1

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pgbin" ] || [ ! -x "$pgbin/initdb" ]; then
  echo "PostgreSQL server binaries not found: the PostgreSQL run cannot start." >&2
  exit 1
fi

dir=$(mktemp -d /tmp/quarnelle-pg.XXXXXX)
port=$(( 20000 + RANDOM % 20000 ))
runas=()
pguser=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$dir"
  runas=(runuser -u postgres --)
  pguser=postgres
fi
stop_cluster() {
  "${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$dir"
}
trap stop_cluster EXIT

"${runas[@]}" "$pgbin/initdb" -D "$dir/data" -U "$pguser" -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log"; exit 1; }
"${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-k $dir -p $port -c listen_addresses='' -c max_connections=300 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
  start >/dev/null || { cat "$dir/server.log"; exit 1; }

echo "=== Test run on PostgreSQL ==="
QUARNELLE_TEST_BACKEND=postgresql QUARNELLE_TEST_PG="host=$dir port=$port user=$pguser" \
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 || status=1

exit $status
