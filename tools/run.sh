#!/usr/bin/env bash
# `make run`: the local game server and the client together, stopped together.
# With a display: a window; the bots play at the table and the player plays with the mouse.
# Without one (no DISPLAY and no WAYLAND_DISPLAY): the client draws offscreen, the server plays the
# player's turns, one game is played to its result, a picture of each new screen is saved into
# <build>/run/, and what happened is printed.
set -u
build=${1:-build}
shift || true
here=$(cd "$(dirname "$0")/.." && pwd)
run="$build/run"
server="$build/zorvan-server"
client="$build/zorvan"
mkdir -p "$run/resources"
: > "$run/server.log"

headless=0
[ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && headless=1

server_args=(--resources "$run/resources" --log "$run/server.log" --http-port 0 --hall-port 0 --room-port 0)
if [ "$headless" = 1 ]; then
  server_args+=(--autoplay --exit-after-games 1 --exit-grace 3000 --start-room 10037)
fi
"$server" "${server_args[@]}" > "$run/server.out" 2>&1 &
server_pid=$!
client_pid=
stop() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null
  kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
}
trap stop EXIT INT TERM

port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^ports http=\([0-9]*\).*/\1/p' "$run/server.out")
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the local game server did not start; see $run/server.out" >&2
  exit 1
fi
echo "local game server: $(head -n 1 "$run/server.out")"

base="http://127.0.0.1:$port/"
if [ "$headless" = 0 ]; then
  "$client" --resource-base "$base" "$@"
  exit $?
fi

rm -rf "$run/frames"
"$client" --offscreen --frames "$run/frames" --data "$run/data" --resource-base "$base" --quit-after 90 "$@" \
  > "$run/client.log" 2>&1 &
client_pid=$!
# The server ends once the game is over (and its grace has passed); then the client is asked to quit.
wait "$server_pid"
server_status=$?
kill -TERM "$client_pid" 2>/dev/null
wait "$client_pid"
client_pid=
python3 "$here/tools/run-summary.py" "$run/server.log" "$run/frames"
status=$?
[ "$server_status" = 0 ] || status=1
exit $status
