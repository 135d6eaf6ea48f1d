#!/usr/bin/env bash
# Builds the plug-ins and installs them where Linux hosts look for them:
# ~/.vst3/Quorvel.vst3, ~/.vst/Quorvel.so and ~/.clap/Quorvel.clap. Then cross-builds the Windows
# plug-ins into build-windows/install (scripts/windows-build.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEL_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target quorvel_plugins
cmake --install "$build" --component plugins

"$root/scripts/windows-build.sh" "$build-windows"
