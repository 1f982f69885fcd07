#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as QUILLO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUILLO_BUILD_DIR:-build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
