#!/usr/bin/env bash
# Runs the stress tests under ThreadSanitizer, the fuzzers for a bounded time, then builds
# everything and runs the whole test suite with CTest. Every build folder is configured with the
# options it needs, whatever an earlier configure (such as scripts/build.sh) left in its cache,
# and CTest fails when it finds no tests. Every build here has tests or a sanitizer, or (the
# Windows one) is given the loopback address, so its plug-ins send notifications requests there alone.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEL_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
fuzz_seconds="${QUORVEL_FUZZ_SECONDS:-60}"

"$root/scripts/install-deps.sh"

echo "== ThreadSanitizer build of the stress tests"
cmake -S "$root" -B "$build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZER=thread \
    -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCHMARKS=OFF
cmake --build "$build-tsan" --parallel "$jobs" --target quorvel_stress_tests
(cd "$build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --no-tests=error --output-on-failure --parallel "$jobs" --timeout 900 -L stress)

echo "== Fuzzing the state, clipboard, preset, notice, settings and WAV readers for ${fuzz_seconds}s"
CC=clang CXX=clang++ cmake -S "$root" -B "$build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVEL_SANITIZER=fuzzer -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCHMARKS=OFF
cmake --build "$build-fuzz" --parallel "$jobs" --target StateFuzzer SettingsFuzzer SampleFuzzer

# The time is shared out between the targets. XML inputs may reach the size the readers take,
# so that deep nesting and very many attributes are within reach.
fuzz() {
    local target="$1" seeds="$2" max_len="$3" seconds="$4"
    local corpus="$build-fuzz/corpus/$target" fuzz_log="$build-fuzz/$target.log"
    mkdir -p "$corpus"
    cp "$root/tests/fuzz/$seeds"/* "$corpus"/
    if ! "$build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build-fuzz/$target-" "$corpus" > "$fuzz_log" 2>&1; then
        tail -n 80 "$fuzz_log"
        echo "$target found a failing input (kept in $build-fuzz/)"
        exit 1
    fi
    echo "-- $target"
    tail -n 8 "$fuzz_log"
}

fuzz StateFuzzer corpus 1048576 $((fuzz_seconds / 2))
fuzz SettingsFuzzer settings-corpus 1048576 $((fuzz_seconds / 4))
fuzz SampleFuzzer sample-corpus 65536 $((fuzz_seconds / 4))

echo "== Windows build (cross-compiled), its plug-ins talking to the loopback address alone"
# With tests it also makes the Windows test hosts, which the Linux build's Wine tests run.
QUORVEL_JOBS="$jobs" "$root/scripts/windows-build.sh" "$build-windows-tests" \
    -DQUORVEL_NOTIFICATIONS_URL=http://127.0.0.1:9/plugin-notices/ -DQUORVEL_BUILD_TESTS=ON
cmake --build "$build-windows-tests" --parallel "$jobs"
(cd "$build-windows-tests" && ctest --no-tests=error --output-on-failure --parallel "$jobs" --timeout 600)

echo "== Build and the whole test suite"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_SANITIZER= \
    -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCHMARKS=ON \
    -DQUORVEL_WINDOWS_BUILD_DIR="$build-windows-tests" -DQUORVEL_REQUIRE_WINE_TESTS=ON
cmake --build "$build" --parallel "$jobs"

cd "$build"
ctest --no-tests=error --output-on-failure --parallel "$jobs" --timeout 600
