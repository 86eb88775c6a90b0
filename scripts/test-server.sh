#!/usr/bin/env bash
# A private PostgreSQL server for tests and benchmarks, never the system's own clusters:
#
#   eval "$(scripts/test-server.sh start DIR)"   starts one, prints the variables to set
#   scripts/test-server.sh stop DIR              stops it
#
# DIR receives the server's files (initdb); the server listens on 127.0.0.1 at a free port and
# keeps its socket in a temporary folder. Started as root, it runs as the unprivileged system
# user ketora-test (made when missing), since initdb refuses root. `start` prints
# KETORA_TEST_PG_URL (a URL to the server's postgres database, for making test databases) and
# KETORA_TEST_PG_PASSWORD_URL (a user that must give the password "ketora-test").
# KETORA_TEST_PG_FSYNC=on keeps the server's flushes to disk (benchmarks); tests run without.
set -euo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "$0: the PostgreSQL server is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  id -u ketora-test >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin ketora-test
  as_owner=(runuser -u ketora-test --)
fi

stop() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    # The data may lie outside DIR (see start), where the server's user can reach it.
    "${as_owner[@]}" "$bin/pg_ctl" -D "$(readlink "$dir/data" || echo "$dir/data")" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -L "$dir/data" ]; then
    # The folder start made outside DIR, and only that.
    outside=$(readlink "$dir/data")
    outside=${outside%/data}
    case "$outside" in
    /tmp/ketora-test-server-*) rm -rf "$outside" ;;
    esac
    rm -f "$dir/data"
  fi
  if [ -f "$dir/socket-folder" ]; then
    rm -rf "$(cat "$dir/socket-folder")"
    rm -f "$dir/socket-folder"
  fi
}

free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  echo "$0: no free port found" >&2
  exit 1
}

case "$action" in
stop)
  stop
  ;;
start)
  stop
  rm -rf "$dir"
  mkdir -p "$dir"
  # The server's user must reach DIR; where a parent folder shuts it out (a checkout in
  # root's home), the files go to a temporary folder instead, remembered in DIR.
  data="$dir/data"
  log="$dir/server.log"
  if [ ${#as_owner[@]} -gt 0 ]; then
    chown ketora-test "$dir"
    if ! "${as_owner[@]}" test -w "$dir"; then
      outside=$(mktemp -d /tmp/ketora-test-server-XXXXXX)
      chown ketora-test "$outside"
      mkdir "$outside/data"
      chown ketora-test "$outside/data"
      ln -s "$outside/data" "$dir/data"
      data="$outside/data"
      log="$outside/server.log"
    fi
  fi
  sockets=$(mktemp -d /tmp/ketora-pg-socket-XXXXXX)
  echo "$sockets" >"$dir/socket-folder"
  [ ${#as_owner[@]} -gt 0 ] && chown ketora-test "$sockets" "$dir"
  "${as_owner[@]}" "$bin/initdb" -D "$data" -U ketora --auth-local=trust --auth-host=trust \
    --encoding=UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  # One user that must give a password, for the tests of the password prompt.
  sed -i '1i host all ketora_password 127.0.0.1/32 scram-sha-256' "$data/pg_hba.conf"
  fsync=${KETORA_TEST_PG_FSYNC:-off}
  port=$(free_port)
  "${as_owner[@]}" "$bin/pg_ctl" -D "$data" -l "$log" -w \
    -o "-p $port -k $sockets -c listen_addresses=127.0.0.1 -c fsync=$fsync -c max_connections=200" \
    start >/dev/null
  "$bin/psql" -q -h "$sockets" -p "$port" -U ketora -d postgres \
    -c "CREATE ROLE ketora_password LOGIN PASSWORD 'ketora-test' CREATEDB" >/dev/null
  echo "export KETORA_TEST_PG_URL=postgresql://ketora@127.0.0.1:$port/postgres"
  echo "export KETORA_TEST_PG_PASSWORD_URL=postgresql://ketora_password@127.0.0.1:$port/postgres"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
