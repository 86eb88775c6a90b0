#!/usr/bin/env bash
# Installs what is missing, builds, and makes a data folder in sample-data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
data="$root/sample-data"
if [ -d "$data" ] && ls "$data"/*.[mM][dD][bB] >/dev/null 2>&1; then
  "$root/build/apps/ketora-cli/ketora-cli" init "$data" --force
else
  "$root/build/apps/ketora-cli/ketora-cli" init "$data"
fi
