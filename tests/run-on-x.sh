#!/usr/bin/env bash
# Runs a test program on a real X server (Xvfb) with a small window manager,
# which gives windows focus and activation as a desktop does.
set -euo pipefail
program="$1"
shift
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    openbox >/dev/null 2>&1 &
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    # The window manager announces itself before it is done starting; a window
    # mapped in that moment can stay unmapped.
    sleep 1
    "$0" "$@"
    status=$?
    kill %1 2>/dev/null || true
    exit $status' "$program" "$@"
