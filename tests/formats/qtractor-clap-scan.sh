#!/bin/sh
# Runs qtractor's plug-in scanner on a .clap several times; each run must list the plug-in with
# no audio input, two outputs, one MIDI input, ten parameters, and exit cleanly.
scanner=$1
plugin=$2
mkdir -p "$HOME"

for run in 1 2 3; do
    output=$(echo "CLAP:$plugin" | "$scanner")
    status=$?

    if [ "$status" -ne 0 ]; then
        echo "run $run: scanner exited with $status" >&2
        exit 1
    fi

    line=$(printf '%s\n' "$output" | grep '^CLAP|')

    case "$line" in
        "CLAP|Quorvel|0:2|1:0|10:0|"*"|$plugin|0|"*) echo "run $run: $line" ;;
        *) echo "run $run: unexpected scanner output: $output" >&2; exit 1 ;;
    esac
done
