#!/usr/bin/env bash
# quillo-tool on the two largest model files, each operation beside its
# physical limit in the same run, page cache warm:
#   info        beside cat FILE >/dev/null                      (goal: <= 3x)
#   dump        peak resident memory beside the file's size     (goal: <= 1.2x + a constant)
#   convert     beside cp FILE COPY followed by sync -d COPY   (goal: <= 3x, a save is durable)
#               peak resident memory beside the file's size     (goal: <= 1.3x)
# The files: 65 535 drawings (about 185 MB) and 65 535 notes of 200
# characters (about 14.7 MB), written by make_model_file.
#
# Usage: bench/tool_ratios.sh [build-dir] [runs]
#   build-dir  the build folder holding tools/quillo-tool and bench/make_model_file (default: build)
#   runs       timed runs of each command; the best counts (default: 5)
# The files go to a fresh folder in $TMPDIR (or /tmp), removed at the end;
# the copies and converted files are written there too, so that folder's
# file system is the one whose sync is measured.
#
# Times are wall times of whole processes; peak resident memory is
# /usr/bin/time's %M (KiB) from one further run of each command.
set -euo pipefail

build=${1:-build}
runs=${2:-5}
tool=$build/tools/quillo-tool
maker=$build/bench/make_model_file
for program in "$tool" "$maker"; do
    if [[ ! -x $program ]]; then
        echo "missing $program: build the targets quillo-tool and make_model_file" >&2
        exit 1
    fi
done
if [[ ! -x /usr/bin/time ]]; then
    echo "missing /usr/bin/time: install the Debian package time (scripts/deps.sh)" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-ratios.XXXXXX")
trap 'rm -rf "$work"' EXIT

now() { echo "${EPOCHREALTIME/,/.}"; }

# best_of OUTPUT COMMAND...: the shortest wall time of $runs runs of COMMAND
# with standard output to OUTPUT, in seconds; OUTPUT and $work/out.pdb are
# removed before each run.
best_of() {
    local output=$1 best="" start end
    shift
    for ((i = 0; i < runs; i++)); do
        rm -f "$work/out.pdb" "$work/copy.pdb"
        start=$(now)
        "$@" >"$output"
        end=$(now)
        best=$(awk -v a="$start" -v b="$end" -v best="$best" \
            'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.4f", best }')
    done
    echo "$best"
}

# peak_kib COMMAND...: the peak resident memory of one run, in KiB.
peak_kib() {
    rm -f "$work/out.pdb"
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
    cat "$work/rss"
}

copy_and_sync() {
    cp "$1" "$2" && sync -d "$2"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

"$maker" drawings 65535 "$work/drawings.pdb"
"$maker" notes 65535 "$work/notes.pdb" 200

printf '%s\n' "best of $runs runs, page cache warm; $(nproc) cores, $(uname -sr)"
for name in drawings notes; do
    file=$work/$name.pdb
    size=$(stat -c %s "$file")
    size_kib=$(awk -v s="$size" 'BEGIN { printf "%.0f", s / 1024 }')
    cat "$file" >/dev/null

    t_cat=$(best_of /dev/null cat "$file")
    t_info=$(best_of /dev/null "$tool" info "$file")
    t_dump=$(best_of /dev/null "$tool" dump "$file")
    t_cp=$(best_of /dev/null copy_and_sync "$file" "$work/copy.pdb")
    t_convert=$(best_of /dev/null "$tool" convert "$file" "$work/out.pdb")
    m_info=$(peak_kib "$tool" info "$file")
    m_dump=$(peak_kib "$tool" dump "$file")
    m_convert=$(peak_kib "$tool" convert "$file" "$work/out.pdb")

    echo
    echo "65 535 $name, $(awk -v s="$size" 'BEGIN { printf "%.1f MB", s / 1e6 }')"
    printf '  %-26s %8s s\n' "cat" "$t_cat" "cp, then sync -d the copy" "$t_cp"
    printf '  %-26s %8s s  %6sx cat          (goal <= 3)   peak %7s KiB = %sx the file\n' \
        "info" "$t_info" "$(ratio "$t_info" "$t_cat")" "$m_info" "$(ratio "$m_info" "$size_kib")"
    printf '  %-26s %8s s  %6sx cat                        peak %7s KiB = %sx the file (goal <= 1.2 + a constant)\n' \
        "dump" "$t_dump" "$(ratio "$t_dump" "$t_cat")" "$m_dump" "$(ratio "$m_dump" "$size_kib")"
    printf '  %-26s %8s s  %6sx cp+sync      (goal <= 3)   peak %7s KiB = %sx the file (goal <= 1.3)\n' \
        "convert" "$t_convert" "$(ratio "$t_convert" "$t_cp")" "$m_convert" "$(ratio "$m_convert" "$size_kib")"
done
