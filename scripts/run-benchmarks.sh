#!/usr/bin/env bash
# Runs every benchmark binary the build made. Benchmarks that measure both backends get a private
# PostgreSQL cluster in a temporary folder (QUARNELLE_BENCH_PG), stopped whatever the outcome.
set -euo pipefail
build=${1:-build}

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "${QUARNELLE_BENCH_PG:-}" ] && [ -n "$pgbin" ] && [ -x "$pgbin/initdb" ]; then
  dir=$(mktemp -d /tmp/quarnelle-bench-pg.XXXXXX)
  port=$(( 20000 + RANDOM % 20000 ))
  runas=()
  pguser=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$dir"
    runas=(runuser -u postgres --)
    pguser=postgres
  fi
  stop_cluster() {
    "${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
  }
  trap stop_cluster EXIT
  "${runas[@]}" "$pgbin/initdb" -D "$dir/data" -U "$pguser" -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  "${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-k $dir -p $port -c listen_addresses=''" start >/dev/null
  export QUARNELLE_BENCH_PG="host=$dir port=$port user=$pguser"
fi

for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "=== $(basename "$b") ==="
  QT_QPA_PLATFORM=offscreen "$b"
done
