#!/usr/bin/env bash
# Installs what is missing, builds, makes a sample center in sample-data/ (once) and starts
# the main program on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
data="$root/sample-data"
if ! ls "$data"/*.[mM][dD][bB] >/dev/null 2>&1; then
  "$root/build/apps/ketora-cli/ketora-cli" demo "$data"
fi
echo "Starting KETORA Zevuve on $data"
exec "$root/build/apps/ketora/ketora" --data "$data"
