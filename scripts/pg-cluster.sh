# Sourced by the test and benchmark scripts: a private PostgreSQL cluster in a temporary folder,
# reached over its own socket only, and stopped when the script that started it exits.

# The newest installed server's bin folder (Debian keeps initdb and pg_ctl off PATH); "" when
# there is none.
pg_server_bin() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  if [ -n "$bin" ] && [ -x "$bin/initdb" ]; then
    echo "$bin"
  fi
}

# start_pg_cluster BIN PREFIX [server setting…]: starts the cluster in a new /tmp/PREFIX.XXXXXX
# and sets PG_CLUSTER_CONN to its libpq keywords. When it does not start, its log is shown and
# the status is 1. Run as the postgres user when root.
start_pg_cluster() {
  local bin=$1 prefix=$2
  shift 2
  local user settings s
  pg_bin=$bin
  pg_dir=$(mktemp -d "/tmp/$prefix.XXXXXX")
  pg_port=$(( 20000 + RANDOM % 20000 ))
  pg_runas=()
  user=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$pg_dir"
    pg_runas=(runuser -u postgres --)
    user=postgres
  fi
  trap stop_pg_cluster EXIT
  settings="-k $pg_dir -p $pg_port -c listen_addresses=''"
  for s in "$@"; do
    settings+=" -c $s"
  done
  "${pg_runas[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U "$user" -A trust -E UTF8 --locale=C.UTF-8 >"$pg_dir/initdb.log" 2>&1 \
    || { cat "$pg_dir/initdb.log"; return 1; }
  "${pg_runas[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -o "$settings" start >/dev/null \
    || { cat "$pg_dir/server.log"; return 1; }
  PG_CLUSTER_CONN="host=$pg_dir port=$pg_port user=$user"
}

stop_pg_cluster() {
  "${pg_runas[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
