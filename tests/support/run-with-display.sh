#!/bin/sh
# Runs a command on a virtual X display of its own with a window manager, as display tests need
# (JUCE's windows, menus and message boxes fail with BadAtom on a bare X server).
#
# The display number: never :0, which every JUCE program without DISPLAY falls back to (so the
# headless tests running beside this one would put their windows on it); the search starts at a
# number drawn from the process id, and Xvfb's own lock on a number decides, so two runs started
# together never share one. The command starts once openbox manages the screen.
#
# QUORVEL_XVFB_OPTIONS adds options to the server's command line, such as "-extension GLX" for
# a display without OpenGL.
set -u

scratch=$(mktemp -d "${TMPDIR:-/tmp}/run-with-display.XXXXXX") || exit 1
server=
manager=

finish() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ -n "$manager" ] && wait "$manager" 2>/dev/null
    [ -n "$server" ] && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "run-with-display: $1" >&2
    [ -f "$2" ] && cat "$2" >&2
    exit 1
}

# Xvfb writes the display number to descriptor 3 once it takes connections, and exits at once
# when another server holds the number.
number=$((100 + $$ % 5000))
attempts=0
while :; do
    rm -f "$scratch/display"
    # shellcheck disable=SC2086 # the options are words of their own
    Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp ${QUORVEL_XVFB_OPTIONS:-} 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    server=$!
    tries=0
    while [ ! -s "$scratch/display" ] && kill -0 "$server" 2>/dev/null && [ "$tries" -lt 200 ]; do
        tries=$((tries + 1))
        sleep 0.05
    done
    [ -s "$scratch/display" ] && break
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
    attempts=$((attempts + 1))
    [ "$attempts" -ge 50 ] && fail "no free display from :$((number - attempts + 1))" "$scratch/xvfb.log"
    number=$((number + 1))
done
DISPLAY=":$number"
export DISPLAY

# openbox sets _NET_SUPPORTING_WM_CHECK on the root window as it takes the screen, and
# _NET_CLIENT_LIST once it has taken over the windows already there; a window mapped before that
# may never be managed, so the command starts after the second.
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
manager=$!
tries=0
until xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '_NET_CLIENT_LIST(WINDOW)'; do
    tries=$((tries + 1))
    { [ "$tries" -gt 200 ] || ! kill -0 "$manager" 2>/dev/null; } && fail "openbox did not start" "$scratch/openbox.log"
    sleep 0.05
done

"$@"
