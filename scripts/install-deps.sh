#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build, the tests and the benchmarks need, when missing.
# vsftpd and openssl: the FTP tests start a server of their own with a certificate they make.
# postgresql-15 (with pg_trgm and pgcrypto from its contrib): the database tests run once more on a
# throwaway cluster; libpq-dev: the data layer drives the QPSQL driver's libpq connection.
# qt6-translations-l10n: Qt's own dialogs in the user's language (without it they stay in English).
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev sqlite3
  postgresql-15 postgresql-client-15 libpq-dev
  fonts-dejavu-core fonts-liberation poppler-utils
  vsftpd openssl
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
