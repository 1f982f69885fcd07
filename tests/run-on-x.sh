#!/usr/bin/env bash
# Runs a test program on a real X server (Xvfb) with a small window manager,
# which gives windows focus and activation as a desktop does.
set -euo pipefail
program="$1"
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The desktop's own settings, without the animation of a window being
# minimised: the tests wait for states, not for pictures of them.
sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
    /etc/xdg/openbox/rc.xml >"$work/rc.xml"
export WORK="$work"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; }
    # Keeps a window manager running for the whole run: one that stops is
    # started again, and said in the log, so that one fault does not fail
    # every test after it.
    (
        while :; do
            openbox --config-file "$WORK/rc.xml" >>"$WORK/openbox.log" 2>&1
            echo "openbox stopped (status $?) at $(date +%T); starting it again" >>"$WORK/openbox.log"
            sleep 0.5
        done
    ) &
    keeper=$!
    for _ in $(seq 300); do wm_ready && break; sleep 0.1; done
    wm_ready || echo "run-on-x: no window manager after 30 s" >&2
    # The window manager announces itself before it is done starting; a window
    # mapped in that moment can stay unmapped.
    sleep 1
    status=0
    "$0" "$@" || status=$?
    if [ $status -ne 0 ]; then
        echo "--- the window manager said:" >&2
        cat "$WORK/openbox.log" >&2 || true
    fi
    manager=$(pgrep -P $keeper || true)
    kill $keeper $manager 2>/dev/null || true
    exit $status' "$program" "$@"
