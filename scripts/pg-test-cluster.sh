#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A throwaway PostgreSQL cluster for the tests, reached only through a Unix socket in its own
# folder:  pg-test-cluster.sh start DIR [DEMO_BUILDER] | stop DIR | env DIR
#          | halt DIR | resume DIR | restart DIR  (the server stops or starts, the data stays)
# The server never runs as root: a root test run hands the folder to the unprivileged user
# "nobody". It keeps nothing worth keeping (no fsync), and "stop" removes it.
# With DEMO_BUILDER (korva-demo-db), start also builds the demo database korva_demo, which the
# tests copy as a template. Logins other than postgres: see below.
set -euo pipefail

command=${1:?start, stop or env}
dir=$(realpath -m "${2:?cluster folder}")
port=5439
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL server not installed (scripts/install-deps.sh)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

print_env() {
  echo "KORVA_TEST_PGHOST=$dir/socket"
  echo "KORVA_TEST_PGPORT=$port"
  echo "KORVA_TEST_PGUSER=postgres"
}

stop() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

server() {
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -m fast \
    -o "-p $port -c listen_addresses= -c unix_socket_directories=$dir/socket -c fsync=off \
        -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" "$1" >/dev/null
}

case "$command" in
start)
  stop
  mkdir -p "$dir/socket"
  [ "$(id -u)" -eq 0 ] && chown -R nobody: "$dir"
  chmod 700 "$dir/socket"
  as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
  server start
  # The module's role and the logins the tests of the server's rules connect as: DEMO, CONSULTA
  # and FILIAL of the demo data, granted the role, and AVULSO, never granted it.
  "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/socket" -p $port -U postgres -d postgres -c \
    "CREATE ROLE korva_user NOLOGIN; CREATE ROLE demo LOGIN IN ROLE korva_user;
     CREATE ROLE consulta LOGIN IN ROLE korva_user; CREATE ROLE filial LOGIN IN ROLE korva_user;
     CREATE ROLE avulso LOGIN" >/dev/null
  if [ $# -ge 3 ]; then
    "$3" "postgresql://postgres@localhost:$port/korva_demo?host=$dir/socket" >/dev/null
  fi
  print_env
  ;;
stop)
  stop
  ;;
env)
  print_env
  ;;
halt)
  server stop
  ;;
resume)
  server start
  ;;
restart)
  server restart
  ;;
*)
  echo "unknown command $command" >&2
  exit 2
  ;;
esac
