#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the client against
# the project's local test server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
echo "Built everything. The client program does not exist yet; the libraries and their tests are in build/."
