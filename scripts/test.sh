#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the plain build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, and the
# fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-$(nproc)}
export CTEST_OUTPUT_ON_FAILURE=1

bash scripts/setup.sh

configure() { # dir, extra cmake args...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

echo "== plain build"
configure build
cmake --build build -j "$JOBS"
ctest --test-dir build -j "$JOBS" --timeout 300

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure build-asan -DPKR_SANITIZE=ON -DPKR_BENCH=OFF
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j "$JOBS" --timeout 600

echo "== ThreadSanitizer (tests labelled tsan)"
configure build-tsan -DPKR_TSAN=ON -DPKR_BENCH=OFF
cmake --build build-tsan -j "$JOBS"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan -j "$JOBS" --timeout 600 -L tsan

echo "== fuzz targets (${FUZZ_SECONDS}s in all)"
CC=clang CXX=clang++ configure build-fuzz -DPKR_FUZZ=ON -DPKR_BENCH=OFF -DPKR_GUI=OFF
cmake --build build-fuzz -j "$JOBS"
mapfile -t targets < <(find build-fuzz -maxdepth 3 -type f -name 'fuzz_*' -perm -u+x | sort)
per_target=$(( FUZZ_SECONDS / ${#targets[@]} ))
[ "$per_target" -ge 5 ] || per_target=5
for target in "${targets[@]}"; do
    name=$(basename "$target")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "-- $name for ${per_target}s"
    "$target" -max_total_time="$per_target" -max_len=4096 -rss_limit_mb=2048 \
        -print_final_stats=0 "$corpus" 2> "build-fuzz/$name.log" \
        || { tail -50 "build-fuzz/$name.log"; echo "fuzz target $name failed"; exit 1; }
    grep -E '^#[0-9]+.*DONE' "build-fuzz/$name.log" | tail -1 || true
done

echo "all configurations passed"
