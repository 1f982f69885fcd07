#!/usr/bin/env bash
# The editor opening a large file from the command line, from launch to the
# window on the screen with the file's tree filled, beside what that takes at
# least: quillo-tool info on the same file (reading it through) plus an empty
# Qt Widgets window's start-up. Both on a real X server (Xvfb, started with
# xvfb-run when no DISPLAY is set), page cache warm.
#
# Usage: bench/startup_open.sh [build-dir] [runs] [file]
#   build-dir  the build folder holding bench/bench_startup_open,
#              bench/bench_startup_minimal, tools/quillo-tool and
#              bench/make_model_file (default: build)
#   runs       timed runs of each program, after 2 untimed ones (default: 11)
#   file       the model file to open (default: 65 535 drawings written by
#              make_model_file into a fresh folder, removed at the end)
#
# Each figure is the median wall time of whole processes; the three programs
# take turns, so that a change in the machine's load reaches all of them.
set -euo pipefail

build=${1:-build}
runs=${2:-11}
file=${3:-}
open=$build/bench/bench_startup_open
minimal=$build/bench/bench_startup_minimal
tool=$build/tools/quillo-tool
maker=$build/bench/make_model_file
for program in "$open" "$minimal" "$tool" "$maker"; do
    if [[ ! -x $program ]]; then
        echo "missing $program: build bench_startup_open, bench_startup_minimal, quillo-tool and make_model_file" >&2
        exit 1
    fi
done

if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a "$0" "$@"
fi

# The editor reads and writes its settings file: keep the user's own out of it.
work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-open.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/config" "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
if [[ -z $file ]]; then
    file=$work/drawings.pdb
    "$maker" drawings 65535 "$file"
fi
cat "$file" >/dev/null

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The wall time of one run of COMMAND..., in milliseconds.
ms_of() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
}

for _ in 1 2; do
    ms_of "$minimal" >/dev/null
    ms_of "$tool" info "$file" >/dev/null
    ms_of "$open" "$file" >/dev/null
done
: >"$work/minimal"
: >"$work/info"
: >"$work/open"
for ((i = 0; i < runs; i++)); do
    ms_of "$minimal" >>"$work/minimal"
    ms_of "$tool" info "$file" >>"$work/info"
    ms_of "$open" "$file" >>"$work/open"
done
t_minimal=$(median <"$work/minimal")
t_info=$(median <"$work/info")
t_open=$(median <"$work/open")

echo "The editor opening $(basename "$file") ($(stat -c %s "$file") bytes), median of $runs runs (display $DISPLAY):"
printf '  %-44s %8.1f ms\n' "empty Qt Widgets window, launch to shown" "$t_minimal" \
    "quillo-tool info" "$t_info" \
    "editor, launch to the filled tree shown" "$t_open"
awk -v o="$t_open" -v i="$t_info" -v m="$t_minimal" 'BEGIN {
    printf "  %-44s %8.2fx (goal <= 1.5)\n", "editor / (info + empty window)", o / (i + m) }'
