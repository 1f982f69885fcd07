#!/usr/bin/env bash
# Paste time and peak memory for pictures at and beyond the decoder's bounds:
# each picture pasted once in a process of its own, under /usr/bin/time.
#
# Usage: bench/paste.sh [build-dir]
#   build-dir  the build folder holding bench/bench_paste (default: build);
#              the pictures are written once into build-dir/bench-pictures
#
# Prints, per picture: its size in bytes, the paste's own time (reading the
# clipboard form and reducing it to one bit), the process's peak resident
# memory, and the result. small-20.png gives the process's own baseline.
set -euo pipefail

build=${1:-build}
program=$build/bench/bench_paste
pictures=$build/bench-pictures
if [[ ! -x $program ]]; then
    echo "missing $program: build the target bench_paste" >&2
    exit 1
fi
export QT_QPA_PLATFORM=offscreen
[[ -f $pictures/small-20.png ]] || "$program" --write "$pictures"

printf '%-30s %10s %10s %10s  %s\n' picture bytes paste "peak RSS" result
for file in "$pictures"/*; do
    case $file in
    *.png) mime=image/png ;;
    *.bmp) mime=image/bmp ;;
    *.jpg) mime=image/jpeg ;;
    *.gif) mime=image/gif ;;
    *) continue ;;
    esac
    report=$(mktemp)
    line=$(/usr/bin/time -v -o "$report" "$program" "$file" "$mime")
    peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }' "$report")
    rm -f "$report"
    printf '%-30s %10s %10s %10s  %s\n' "$(basename "$file")" "$(stat -c %s "$file")" "${line%%$'\t'*}" \
        "$peak" "${line#*$'\t'}"
done
