#!/bin/sh
# Runs a command on its own virtual X display with a window manager, as display tests need.
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 0.5
    "$@"
    status=$?
    kill "$manager" 2>/dev/null
    exit "$status"' run-with-display "$@"
