#!/usr/bin/env bash
# Makes the Wine prefix that every Wine test copies: wineboot once per run, without a display,
# without the Mono and Gecko installers, and waits for its wineserver to finish writing.
#
#   make-prefix.sh <folder>
set -euo pipefail

prefix="$1"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineboot -i
wineserver -w
