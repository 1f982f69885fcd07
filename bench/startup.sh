#!/usr/bin/env bash
# Start-up time to the first shown window: the editor beside a QApplication
# that shows one empty QWidget, both on a real X server (Xvfb, started with
# xvfb-run when no DISPLAY is set), so that the window is actually mapped.
#
# Usage: bench/startup.sh [build-dir] [runs]
#   build-dir  the build folder holding bench/bench_startup_* (default: build)
#   runs       timed runs of each program, after 3 untimed ones (default: 20)
#
# Two figures per program, each the median of the runs:
#   process  wall time from launching the process to its exit, which it does
#            as soon as its window is on the screen (so it includes loading
#            the program and its libraries)
#   main     the program's own count, from main() to the window on the screen
set -euo pipefail

build=${1:-build}
runs=${2:-20}
minimal=$build/bench/bench_startup_minimal
editor=$build/bench/bench_startup_editor
for program in "$minimal" "$editor"; do
    if [[ ! -x $program ]]; then
        echo "missing $program: build the targets bench_startup_minimal and bench_startup_editor" >&2
        exit 1
    fi
done

if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a "$0" "$@"
fi

# The editor reads its settings file at start: keep the user's own out of it.
config=$(mktemp -d)
runtime=$(mktemp -d)
results_minimal=$(mktemp)
results_editor=$(mktemp)
trap 'rm -rf "$config" "$runtime" "$results_minimal" "$results_editor"' EXIT
export XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$runtime
export QT_QPA_PLATFORM=xcb

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Prints "<process ms> <main ms>" for one run.
run_once() {
    local start end inside
    start=$EPOCHREALTIME
    inside=$("$1")
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -v m="$inside" 'BEGIN { printf "%.3f %s\n", (e - s) * 1000, m }'
}

declare -A process main
for program in "$minimal" "$editor"; do
    for _ in 1 2 3; do
        run_once "$program" >/dev/null
    done
done
# The two programs take turns, so that a change in the machine's load reaches both.
for ((i = 0; i < runs; i++)); do
    run_once "$minimal" >>"$results_minimal"
    run_once "$editor" >>"$results_editor"
done
process[minimal]=$(cut -d' ' -f1 "$results_minimal" | median)
main[minimal]=$(cut -d' ' -f2 "$results_minimal" | median)
process[editor]=$(cut -d' ' -f1 "$results_editor" | median)
main[editor]=$(cut -d' ' -f2 "$results_editor" | median)

echo "Start-up to the first shown window, median of $runs runs (display $DISPLAY):"
printf '  %-34s process %8.1f ms   main %8.1f ms\n' "empty QWidget (bench_startup_minimal)" \
    "${process[minimal]}" "${main[minimal]}"
printf '  %-34s process %8.1f ms   main %8.1f ms\n' "editor (bench_startup_editor)" \
    "${process[editor]}" "${main[editor]}"
awk -v e="${process[editor]}" -v m="${process[minimal]}" -v ei="${main[editor]}" -v mi="${main[minimal]}" \
    'BEGIN { printf "  editor / empty window:             process %8.2fx      main %8.2fx\n", e / m, ei / mi }'

if command -v hyperfine >/dev/null; then
    echo
    hyperfine --warmup 3 --runs "$runs" "$minimal" "$editor"
fi
