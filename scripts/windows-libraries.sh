#!/usr/bin/env bash
# Builds the static MinGW-w64 libpng and libjpeg that JUCE's image loaders need in a Windows build
# (Debian's JUCE embeds neither, and Debian has MinGW packages only for zlib), from Debian's own
# source packages, into <folder>/prefix. apt-get fetches the sources with a private package list
# in <folder>/apt, made from the system's sources with deb-src in place of deb, so nothing outside
# <folder> changes. A folder already built by this same script is left as it is.
#
#   scripts/windows-libraries.sh <folder>
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$folder/prefix"
toolchain="$root/cmake/toolchains/x86_64-w64-mingw32.cmake"
stamp="$prefix/built-by"
recipe="$(cat "${BASH_SOURCE[0]}" "$toolchain" | sha256sum | cut -d' ' -f1)"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    exit 0
fi

echo "== Building libpng and libjpeg for Windows from Debian's source packages in $folder"
rm -rf "$folder/apt" "$folder/src" "$folder/build" "$prefix"
mkdir -p "$folder/apt/sources" "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/src"

# The system's deb entries, one-line and deb822 alike, as deb-src entries.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^deb\s/deb-src /p' "$list"
done > "$folder/apt/sources/system.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*$/Types: deb-src/' "$sources" > "$folder/apt/sources/$(basename "$sources")"
done

apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$folder/apt/sources"
    -o "Dir::State::Lists=$folder/apt/lists"
    -o "Dir::Cache=$folder/apt/cache"
    -o Debug::NoLocking=1
    -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" -qq update
(cd "$folder/src" && apt-get "${apt_options[@]}" -qq source libpng1.6 libjpeg-turbo)

source_of() {
    find "$folder/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1
}
png_source="$(source_of libpng1.6)"
jpeg_source="$(source_of libjpeg-turbo)"

cmake_build() {
    local name="$1" source="$2"
    shift 2
    cmake -S "$source" -B "$folder/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" > "$folder/build-$name.log"
    cmake --build "$folder/build/$name" --parallel "${QUORVEL_JOBS:-$(nproc)}" >> "$folder/build-$name.log"
    cmake --install "$folder/build/$name" >> "$folder/build-$name.log"
}

# Static, no SIMD (the SIMD code needs an assembler and CPU detection the plug-in has no use for).
cmake_build libpng "$png_source" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_FILES=ON
cmake_build libjpeg "$jpeg_source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

# JUCE's JPEG loader includes jpeglib.h inside a namespace of its own and reads its internals:
# the boolean type must be declared there even after windows.h, and jpegint.h must be at hand.
jconfig="$prefix/include/jconfig.h"
sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' "$jconfig"
if grep -q '__RPCNDR_H__' "$jconfig" || ! grep -q '^typedef unsigned char boolean;' "$jconfig"; then
    echo "$jconfig: the boolean typedef has a form this script does not know" >&2
    exit 1
fi
cp "$jpeg_source/jpegint.h" "$prefix/include/"

echo "$recipe" > "$stamp"
