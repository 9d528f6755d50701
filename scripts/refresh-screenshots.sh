#!/usr/bin/env bash
# Plays the demo offscreen (scripts/play-offscreen.sh) and copies its
# screenshots into docs/screenshots/, which the README shows. Commit them
# after looking at them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
bash scripts/play-offscreen.sh
mkdir -p docs/screenshots
for shot in lobby.png table-midhand.png tournament-lobby.png; do
    cp "$build/screenshots/$shot" docs/screenshots/
    echo "docs/screenshots/$shot"
done
