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
#
# Then, where xvfb-run and xclip are installed, a 300 MB picture that another
# program (xclip) holds on the clipboard of an X server of its own, pasted as
# Qt fetches a form (whole, then decoded) and as Paste fetches it (within the
# bound), with small-20.png offered the same way as the baseline.
set -euo pipefail

build=${1:-build}
program=$build/bench/bench_paste
pictures=$build/bench-pictures
if [[ ! -x $program ]]; then
    echo "missing $program: build the target bench_paste" >&2
    exit 1
fi

# One paste under /usr/bin/time: prints a row named $1 for a picture of $2
# bytes; the rest is the command.
measure() {
    local name=$1 bytes=$2 report line peak
    shift 2
    report=$(mktemp)
    line=$(/usr/bin/time -v -o "$report" "$@")
    peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }' "$report")
    rm -f "$report"
    printf '%-30s %10s %10s %10s  %s\n' "$name" "$bytes" "${line%%$'\t'*}" "$peak" "${line#*$'\t'}"
}

# Run by xvfb-run (below): the clipboard rows.
if [[ ${2:-} == --on-x ]]; then
    export QT_QPA_PLATFORM=xcb
    for file in "$pictures/small-20.png" "$pictures/clipboard-300MB.png"; do
        for fetch in --clipboard-whole --clipboard; do
            # A fresh owner each time: one left halfway through a transfer may not serve again.
            xclip -quiet -selection clipboard -t image/png -i "$file" >/dev/null 2>&1 &
            owner=$!
            for _ in $(seq 100); do
                xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png && break
                sleep 0.1
            done
            name="$(basename "$file" .png) (Qt's fetch)"
            [[ $fetch == --clipboard ]] && name="$(basename "$file" .png) (Paste's)"
            measure "$name" "$(stat -c %s "$file")" "$program" "$fetch" image/png
            kill $owner
            wait $owner 2>/dev/null || true
        done
    done
    exit 0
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
    [[ $(basename "$file") == clipboard-* ]] && continue # the clipboard's own, below
    measure "$(basename "$file")" "$(stat -c %s "$file")" "$program" "$file" "$mime"
done

if command -v xvfb-run >/dev/null && command -v xclip >/dev/null; then
    # A PNG's signature, then zeros: only the size matters, and the file stays sparse.
    large=$pictures/clipboard-300MB.png
    if [[ ! -f $large ]]; then
        printf '\x89PNG\r\n\x1a\n' >"$large"
        truncate -s 300000000 "$large"
    fi
    echo
    echo "On another program's clipboard (xclip on Xvfb), fetched whole as Qt fetches a form, and as Paste does:"
    xvfb-run -a "$0" "$build" --on-x
fi
