#!/usr/bin/env bash
# Builds the DXF symbol fuzzer with clang and runs it: fuzz.sh [seconds] [extra libFuzzer flags...]
# New inputs go to build-fuzz/corpus; crashing ones are written to build-fuzz/ as crash-*.
# Copy any crashing input into fuzz/regressions once the fault is mended.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"; shift || true
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVUDOR_FUZZ=ON -DKAVUDOR_BUILD_TESTS=OFF -DKAVUDOR_BUILD_BENCH=OFF
mkdir -p "$root/build-fuzz/corpus"
cd "$root/build-fuzz"
export QT_QPA_PLATFORM=offscreen
ASAN_OPTIONS=detect_leaks=1 ./fuzz/dxf_symbol_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 "$@" \
  corpus "$root/data/innersymbol" "$root/tests/symbols/fixtures" "$root/fuzz/regressions"
