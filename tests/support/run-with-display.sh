#!/bin/sh
# Runs a command on its own virtual X display with a window manager, as display tests need.
# The search for a free display starts at a number drawn from the process id, so that tests
# started together do not race for the same one.
exec xvfb-run -a -n "$((100 + $$ % 5000))" -s "-screen 0 1280x1024x24" sh -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 0.5
    "$@"
    status=$?
    kill "$manager" 2>/dev/null
    exit "$status"' run-with-display "$@"
