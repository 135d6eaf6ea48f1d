#!/usr/bin/env bash
# Cross-builds the Windows plug-ins (64-bit, MinGW-w64) into <build folder> and installs them into
# <build folder>/install: Quorvel.vst3 (the bundle), Quorvel.clap, Quorvel.dll (VST2) and the fonts'
# licence notice. Further arguments go to CMake's configure step.
#
#   scripts/windows-build.sh <build folder> [cmake options...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCHMARKS=OFF "$@"
cmake --build "$build" ${QUORVEL_JOBS:+--parallel "$QUORVEL_JOBS"} --target quorvel_plugins
rm -rf "$build/install"
cmake --install "$build" --component plugins
