#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and opens the module in its host on the demo database
# (created in the user's data folder on first use). Arguments go to korva-host, e.g. --help.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/configure.sh
cmake --build build --target korva-host M52816_TK30417
exec build/bin/korva-host "$@"
