#!/usr/bin/env bash
# Builds the fuzzers with clang and runs one: fuzz.sh [dxf|hom] [seconds] [extra libFuzzer flags...]
#   dxf: the DXF symbol reader; hom: the plan file loader (plain XML).
# New inputs go to build-fuzz/corpus-<target>; crashing ones are written to build-fuzz/ as crash-*.
# Copy any crashing input into fuzz/regressions (dxf) or fuzz/hom_corpus (hom) once the fault is mended.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-dxf}"; shift || true
seconds="${1:-600}"; shift || true
case "$target" in
  dxf) fuzzer=dxf_symbol_fuzzer; seeds=("$root/data/innersymbol" "$root/tests/symbols/fixtures" "$root/fuzz/regressions") ;;
  hom) fuzzer=hom_file_fuzzer; seeds=("$root/fuzz/hom_corpus") ;;
  *) echo "usage: fuzz.sh [dxf|hom] [seconds] [libFuzzer flags...]" >&2; exit 2 ;;
esac
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVUDOR_FUZZ=ON -DKAVUDOR_BUILD_TESTS=OFF -DKAVUDOR_BUILD_BENCH=OFF
mkdir -p "$root/build-fuzz/corpus-$target"
cd "$root/build-fuzz"
export QT_QPA_PLATFORM=offscreen
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" "./fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 "$@" "corpus-$target" "${seeds[@]}"
