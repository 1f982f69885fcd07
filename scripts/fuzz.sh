#!/usr/bin/env bash
# Fuzzes the model-file reader, the picture decoder, the note files and
# export indexes the tool reads, and the template generators with libFuzzer,
# each for SECONDS (default 60), from the generated seed files, into
# build-fuzz/corpus and build-fuzz/picture-corpus. A crash, a run over the time
# limit or an allocation over the memory limit leaves its input in build-fuzz/
# and fails the script.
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

# A paste may take 1 s and 256 MB; the sanitizers slow the decoder down a few
# times, hence the longer time limit here.
build-fuzz/make_picture_seeds build-fuzz/picture-seeds
mkdir -p build-fuzz/picture-corpus
build-fuzz/fuzz_picture -dict=fuzz/picture.dict -max_total_time="$seconds" -timeout=5 -malloc_limit_mb=256 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/picture- build-fuzz/picture-corpus build-fuzz/picture-seeds \
    2>&1 | tail -n 15

# The note files and export indexes quillo-tool reads, from the checked-in seeds.
mkdir -p build-fuzz/text-corpus
build-fuzz/fuzz_text -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/text- build-fuzz/text-corpus fuzz/text-seeds 2>&1 | tail -n 15

# The template generators on any parameters and area, from nothing.
mkdir -p build-fuzz/generators-corpus
build-fuzz/fuzz_generators -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/generators- build-fuzz/generators-corpus 2>&1 | tail -n 15
