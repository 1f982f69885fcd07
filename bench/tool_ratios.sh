#!/usr/bin/env bash
# quillo-tool on the two largest model files, each operation beside its
# physical limit in the same run, page cache warm:
#   info        beside cat FILE >/dev/null                      (goal: <= 3x)
#   dump        peak resident memory beside the file's size     (goal: <= 1.2x + a constant)
#   convert     beside cp FILE COPY followed by sync -d COPY   (goal: <= 3x, a save is durable)
#               peak resident memory beside the file's size     (goal: <= 1.3x)
# and for the drawings:
#   export      into a fresh folder, the disk settled (sync) before each run,
#               beside copying the folder it wrote and syncing the copy, and
#               beside the 27 s it took before              (goal: >= 3x faster)
#   LoadFile    cold, from bench_load, beside reading the file in one piece
#               and beside the 545 ms it took before        (goal: <= 0.5x)
#   the editor  launch to the filled tree, from startup_open.sh, beside
#               info plus an empty window's start-up        (goal: <= 1.5x)
# The files: 65 535 drawings (about 185 MB) and 65 535 notes of 200
# characters (about 14.7 MB), written by make_model_file.
#
# Usage: bench/tool_ratios.sh [build-dir] [runs]
#   build-dir  the build folder holding tools/quillo-tool, bench/make_model_file,
#              bench/bench_load and the start-up programs (default: build)
#   runs       timed runs of each command; the best counts (default: 5; at
#              most 3 for export, which writes 65 536 files a run)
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

# export: 65 536 files a run, so fewer runs; each into a fresh folder, after
# the previous run's files are removed and the disk has settled.
file=$work/drawings.pdb
export_runs=$((runs < 3 ? runs : 3))
t_export=""
for ((i = 0; i < export_runs; i++)); do
    rm -rf "$work/export"
    sync
    start=$(now)
    "$tool" export "$file" "$work/export" >/dev/null
    end=$(now)
    t_export=$(awk -v a="$start" -v b="$end" -v best="$t_export" \
        'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.3f", best }')
done
files=$(find "$work/export" -type f | wc -l)
sync
start=$(now)
cp -r "$work/export" "$work/export-copy" && sync -f "$work/export-copy"
end=$(now)
t_copy=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
rm -rf "$work/export-copy"
rm -rf "$work/export"
sync
m_export=$(/usr/bin/time -f %M -o "$work/rss" "$tool" export "$file" "$work/export" >/dev/null && cat "$work/rss")
rm -rf "$work/export"

echo
echo "export of the 65 535 drawings ($files files, best of $export_runs runs)"
printf '  %-26s %8s s\n' "cp -r of its folder, sync" "$t_copy"
printf '  %-26s %8s s  %6sx cp -r+sync   %6sx faster than 27 s (goal >= 3)   peak %7s KiB\n' \
    "export" "$t_export" "$(ratio "$t_export" "$t_copy")" "$(ratio 27 "$t_export")" "$m_export"

echo
loader=$build/bench/bench_load
if [[ -x $loader ]]; then
    # Without the report's colours, so that the lines can be read.
    "$loader" --benchmark_filter='^(Read|LoadFile)/drawings/' 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$work/load"
    t_load=$(awk '/^LoadFile\/drawings\/real_time_median/ { print $2 }' "$work/load")
    t_read=$(awk '/^Read\/drawings\/real_time_median/ { print $2 }' "$work/load")
    echo "LoadFile of 65 535 drawings, cold (bench_load, median of 5)"
    printf '  %-26s %8s ms\n' "reading it in one piece" "$t_read"
    printf '  %-26s %8s ms  %6sx the read   %6sx the 545 ms before (goal <= 0.5)\n' \
        "LoadFile" "$t_load" "$(ratio "$t_load" "$t_read")" "$(ratio "$t_load" 545)"
else
    echo "LoadFile: $loader missing, not measured"
fi

echo
"$(dirname "$0")/startup_open.sh" "$build" "$((runs * 2 + 1))" "$file"
