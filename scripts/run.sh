#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the client against
# the project's local test server, which it stops again when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

program_dir=build/app
server=build/tools/testserver/pkr-testserver
scenario=tools/testserver/scenarios/lobby.json

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Built everything. No desktop (DISPLAY or WAYLAND_DISPLAY) to show the client on; not started." >&2
    exit 1
fi
if [[ ! -f "$program_dir/Resources.xml" ]]; then
    echo "Note: no skin beside the program yet ($program_dir/Resources.xml); the client will say so and end." >&2
fi

# The server prints "listening 127.0.0.1:PORT" first, once clients can connect.
coproc SERVER { exec "$server" --scenario "$scenario" --ca-out "$program_dir/testserver-ca.pem"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
read -r -t 10 line <&"${SERVER[0]}" || { echo "the test server did not start" >&2; exit 1; }
port=${line##*:}
echo "Test server: $line"

cat >"$program_dir/Client.ini" <<INI
[Connection]
LobbyAddress=127.0.0.1
LobbyClientPort=$port
CAFile=testserver-ca.pem
INI
# The marker of a complete installation.
: >"$program_dir/Loader.ini"

status=0
"$program_dir/orbelle-poker" || status=$?
echo "The client ended with exit code $status."
exit "$status"
