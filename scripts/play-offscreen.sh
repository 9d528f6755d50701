#!/usr/bin/env bash
# Plays the demo without a desktop: the end-to-end test starts the demo
# world's servers and the client in one process, offscreen, logs in as
# "demo", opens the played table, buys in, plays three hands and opens a
# tournament's lobby, and writes what it saw into build/screenshots/.
# Expects a configured build (as run.sh leaves it); builds the test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
limit=${PKR_DEMO_TIME_LIMIT:-180} # seconds; the plain build needs well under one minute

cmake --build "$build" -j "${JOBS:-4}" --target demo_e2e_tests >/dev/null
shots="$build/screenshots"
rm -f "$shots"/lobby.png "$shots"/table-midhand.png "$shots"/tournament-lobby.png
mkdir -p "$shots"
log="$shots/demo.log"
status=0
QT_QPA_PLATFORM=offscreen timeout --kill-after=10 "$limit" \
    "$build/app/demo_e2e_tests" >"$log" 2>&1 || status=$?
if [[ $status -eq 124 || $status -eq 137 ]]; then
    echo "The demo did not end within $limit s; stopped. Its output: $log" >&2
elif [[ $status -ne 0 ]]; then
    tail -40 "$log" >&2
    echo "The demo ended with exit code $status. Its output: $log" >&2
else
    echo "The demo played three hands offscreen."
fi
for shot in lobby.png table-midhand.png tournament-lobby.png; do
    [[ -f "$shots/$shot" ]] && echo "Screenshot: $shots/$shot"
done
exit "$status"
