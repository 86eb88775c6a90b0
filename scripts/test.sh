#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the engine tests run on a data
# folder and again on a private PostgreSQL server started for the run and stopped at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
server="$root/build/test-server"
trap '"$root/scripts/test-server.sh" stop "$server"' EXIT
eval "$("$root/scripts/test-server.sh" start "$server")"
cd "$root/build"
ctest --output-on-failure --parallel 2
