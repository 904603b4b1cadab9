#!/usr/bin/env bash
# Sets up the machine with what building and testing need, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the fuzz targets briefly (when clang is
# there) and then every test through CTest under a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

tools/setup.sh --tests

jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/korvanta-ccache}"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=5G
# Paths relative to the checkout, so clones and work trees in other folders share the cache.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BENCH=ON \
      -DCMAKE_CXX_FLAGS="-O1 -g" >/dev/null
cmake --build build/asan -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if command -v clang++ >/dev/null && [ "${KV_SKIP_FUZZ:-0}" != 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DKV_FUZZ=ON \
      -DKV_TESTS=OFF -DCMAKE_CXX_FLAGS="-O1 -g" >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  # One time budget for all targets together, shared out evenly (at least 10 s each).
  fuzzers=()
  for fuzzer in build/fuzz/fuzz/fuzz_*; do [ -x "$fuzzer" ] && fuzzers+=("$fuzzer"); done
  budget=${KV_FUZZ_BUDGET:-180}
  per_target=$(( ${#fuzzers[@]} > 0 ? budget / ${#fuzzers[@]} : 0 ))
  [ "$per_target" -ge 10 ] || per_target=10
  for fuzzer in "${fuzzers[@]}"; do
    name=${fuzzer##*/fuzz_}
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
    echo "Fuzzing $name for ${KV_FUZZ_SECONDS:-$per_target} s"
    "$fuzzer" -max_total_time="${KV_FUZZ_SECONDS:-$per_target}" -rss_limit_mb=4096 \
              -artifact_prefix=build/fuzz/ "$corpus" 2>build/fuzz/$name.log \
      || { tail -40 build/fuzz/$name.log; rm -rf "$corpus"; echo "Fuzzer $name found a crash"; exit 1; }
    rm -rf "$corpus"
  done
fi

cd build/asan
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
