#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a file includes a header of a layer above its own, or spells a header otherwise
# than from its layer's root. Usage: scripts/check-layers.sh [ROOT] (default: this tree).
#
# The layers, each using only itself and those listed after it:
#   module      src/module           everything in src
#   parameters  src/parameters       framework, session, migrations, platform
#   framework   src/framework        session, migrations, platform
#   services    src/services         session, platform (beside framework and parameters)
#   session     src/session          migrations, platform
#   stand-in    db/                  migrations, platform (the ERP database the tests and demo use)
#   migrations  src/migrations       platform
#   platform    src/platform         itself
# Programs (a file with main: the host, korva-db, korva-demo-db) are on top and use any of
# them; tests and benchmarks are not checked. Headers are spelled from their layer's root:
# "db/Query.h" for the platform, "session/U_Erro.h" for the layers under src; a header of the
# migrations, the stand-in, the module and the host by its name; a file's own folder by name.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A allowed=(
  [platform]="platform"
  [migrations]="migrations platform"
  [standin]="standin migrations platform"
  [session]="session migrations platform"
  [services]="services session platform"
  [framework]="framework session migrations platform"
  [parameters]="parameters framework session migrations platform"
  [module]="module parameters framework services session migrations platform"
  [program]="program module parameters framework services session migrations platform standin"
)

layer_of() { # path of a file in the tree -> its layer, in $layer
  case $1 in
    src/platform/*) layer=platform ;;
    src/migrations/*) layer=migrations ;;
    src/session/*) layer=session ;;
    src/services/*) layer=services ;;
    src/framework/*) layer=framework ;;
    src/parameters/*) layer=parameters ;;
    src/module/*) layer=module ;;
    db/*) layer=standin ;;
    *) layer=program ;; # the host's classes serve its program alone
  esac
}

# Headers included by name from outside their folder: name -> path.
declare -A named
for dir in src/migrations src/module db/sqlite db/postgresql host; do
  for header in "$dir"/*.h; do
    [ -e "$header" ] && named[${header##*/}]=$header
  done
done

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

declare -A programs
while IFS= read -r file; do
  programs[$file]=1
done < <(grep -rlE --include='*.cpp' '^\s*int\s+main\s*\(' src db host || true)

while IFS=: read -r file line header; do
  layer_of "$file"
  own=$layer
  [ -n "${programs[$file]:-}" ] && own=program
  folder=${file%/*}
  header=${header#*\"}
  header=${header%\"*}
  [[ $header == *.moc ]] && continue
  if [[ $header != */* ]]; then
    if [ -e "$folder/$header" ]; then
      continue
    elif [ -n "${named[$header]:-}" ]; then
      target=${named[$header]}
    else
      fail "$file:$line" "\"$header\" is no header of this folder, nor one included by its name"
      continue
    fi
  else
    case ${header%%/*} in
      core | db | sql | i18n | widgets | ftp | soap | report) target=src/platform/$header ;;
      session | framework | parameters | services | module | migrations) target=src/$header ;;
      *)
        fail "$file:$line" "\"$header\" is spelled from no layer's root (the platform's: \"${header#platform/}\")"
        continue
        ;;
    esac
    if [ ! -e "$target" ]; then
      fail "$file:$line" "\"$header\" names no header of the tree"
      continue
    fi
  fi
  layer_of "$target"
  if [[ " ${allowed[$own]} " != *" $layer "* ]]; then
    fail "$file:$line" "the $own layer may not include \"$header\" of the $layer layer"
  fi
done < <(grep -rnE --include='*.cpp' --include='*.h' '^\s*#\s*include\s+"' src db host | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the layers" >&2
  exit 1
fi
