#!/bin/sh
# Builds the skin generator and writes the default skin into skins/default
# (and, with --preview FOLDER, pictures of every window composed from it).
# Run it after changing the generator, then commit skins/default.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target skingen -j 4
rm -rf "$root/skins/default"
if [ "${1:-}" = "--preview" ]; then
    QT_QPA_PLATFORM=offscreen "$build/tools/skingen/skingen" "$root/skins/default" --preview "$2"
else
    QT_QPA_PLATFORM=offscreen "$build/tools/skingen/skingen" "$root/skins/default"
fi
