#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything into build/ and runs every test: the database tests
# on SQLite files and on a throwaway PostgreSQL cluster that ctest starts (postgresql.start) and
# stops again; the trap stops it also when the run is interrupted.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh
cmake --build build
trap 'scripts/pg-test-cluster.sh stop build/pg-test; scripts/pg-test-cluster.sh stop build/pg-restart-test' EXIT
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
