#!/usr/bin/env bash
# Fuzzes the model-file reader with libFuzzer for SECONDS (default 60), from
# the generated seed files, into build-fuzz/corpus. A crash leaves its input in
# build-fuzz/ and fails the script.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/deps.sh --fuzz
[ -f build-fuzz/CMakeCache.txt ] ||
    cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz
build-fuzz/make_seeds build-fuzz/seeds
mkdir -p build-fuzz/corpus
build-fuzz/fuzz_reader -dict=fuzz/quillo.dict -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ build-fuzz/corpus build-fuzz/seeds 2>&1 | tail -n 15
