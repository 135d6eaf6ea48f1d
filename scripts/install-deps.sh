#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    clang libclang-rt-14-dev
    juce-modules-source fst-dev
    libasound2-dev libcurl4-openssl-dev libfreetype-dev libfontconfig-dev zlib1g-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxtst-dev
    libgl-dev libglu1-mesa-dev libgtk-3-dev libwebkit2gtk-4.0-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-open-sans
    qtractor xvfb xauth x11-utils openbox sox valgrind
    libgl1-mesa-dri
    # The Windows build (cross-compiled with MinGW-w64) and its tests under Wine.
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev wine64 wine
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    run_as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update
"${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
