#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the client against
# the demo world: a local lobby, game and tournament server with a dealer's
# table of scripted opponents. The servers stop when the client ends or on
# Ctrl+C. The demo's settings and cache stay under build/demo, so the
# player's own are left untouched. Without a desktop it plays the demo
# offscreen instead and writes screenshots (scripts/play-offscreen.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

program_dir=build/app
server=build/tools/testserver/pkr-testserver
world=tools/testserver/scenarios/demo-world.json
pace=${PKR_DEMO_PACE:-1} # below 1 the opponents and the pauses are quicker

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No desktop (DISPLAY or WAYLAND_DISPLAY) to show the client on: playing the demo offscreen." >&2
    exec bash scripts/play-offscreen.sh
fi
if [[ ! -f "$program_dir/Resources.xml" ]]; then
    echo "Note: no skin beside the program yet ($program_dir/Resources.xml); the client will say so and end." >&2
fi

# The server prints one "listening 127.0.0.1:PORT NAME" line per server once
# clients can connect: lobby, game, tournament.
coproc SERVER { exec "$server" --world "$world" --pace "$pace" --ca-out "$program_dir/testserver-ca.pem"; }
server_pid=$SERVER_PID
client_pid=
stop_all() {
    [[ -z $client_pid ]] || kill "$client_pid" 2>/dev/null || true
    kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap stop_all EXIT
trap 'exit 130' INT TERM
lobby_port=
for _ in lobby game tournament; do
    read -r -t 10 line <&"${SERVER[0]}" || { echo "the demo servers did not start" >&2; exit 1; }
    echo "Demo server: $line"
    if [[ $line == *" lobby" ]]; then
        lobby_port=${line% lobby}
        lobby_port=${lobby_port##*:}
    fi
done
[[ -n $lobby_port ]] || { echo "the demo servers named no lobby port" >&2; exit 1; }

cat >"$program_dir/Client.ini" <<INI
[Connection]
LobbyAddress=127.0.0.1
LobbyClientPort=$lobby_port
CAFile=testserver-ca.pem
INI
# The marker of a complete installation.
: >"$program_dir/Loader.ini"

export XDG_CONFIG_HOME="$root/build/demo/config"
export XDG_CACHE_HOME="$root/build/demo/cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

echo 'Log in as "demo" with the password "demo1234".'
# In the background so that a signal to this script is handled at once.
status=0
"$program_dir/orbelle-poker" &
client_pid=$!
wait "$client_pid" || status=$?
client_pid=
echo "The client ended with exit code $status."
exit "$status"
