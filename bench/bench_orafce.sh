#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Our Oracle support schema "ora" beside the orafce extension on the same work: the date and text
# functions both offer, over 1,000,000 rows, run interleaved (ours, orafce, ours, ...) and the
# median server time of each reported.
#   bench/bench_orafce.sh SOCKET_FOLDER [PORT] [ROUNDS]
# Needs a running server (scripts/pg-test-cluster.sh start DIR) and postgresql-15-orafce.
set -euo pipefail
socket=${1:?socket folder}
port=${2:-5439}
rounds=${3:-7}
psql=(psql -h "$socket" -p "$port" -U postgres -X -q -v ON_ERROR_STOP=1)
db=korva_bench_orafce
"${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS $db" -c "CREATE DATABASE $db"
trap '"${psql[@]}" -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
"${psql[@]}" -d $db -c "SET search_path = ora, pg_catalog, public" -f "$(dirname "$0")/../src/platform/sql/PostgreSqlFunctions.sql" >/dev/null
"${psql[@]}" -d $db -c "CREATE EXTENSION orafce" -c "CREATE TABLE t AS SELECT
    timestamp '2020-01-01' + make_interval(mins => i) AS d, 'codigo-' || i AS s FROM generate_series(1, 1000000) i" -c "ANALYZE t"

ours="SELECT count(ora.add_months(d, 1)), count(ora.last_day(d)), sum(ora.ora_months_between(d, timestamp '2020-01-01')),
             sum(ora.ora_instr(s, '9', 1, 1)), count(ora.ora_substr(s, -3)) FROM t"
orafce="SELECT count(oracle.add_months(d, 1)), count(oracle.last_day(d)), sum(oracle.months_between(d::date, date '2020-01-01')),
               sum(oracle.instr(s, '9', 1, 1)), count(oracle.substr(s, -3)) FROM t"
time_of() {
  "${psql[@]}" -d $db -At -c "EXPLAIN (ANALYZE, FORMAT JSON) $1" | grep -o '"Execution Time": [0-9.]*' | grep -o '[0-9.]*$'
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
a=() b=()
for _ in $(seq "$rounds"); do
  a+=("$(time_of "$ours")")
  b+=("$(time_of "$orafce")")
done
printf 'ora (ours)  median %8.1f ms\n' "$(printf '%s\n' "${a[@]}" | median)"
printf 'orafce      median %8.1f ms\n' "$(printf '%s\n' "${b[@]}" | median)"
