#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (build-fuzz/) and runs each for a bounded
# time from the seeds of fuzz/seeds.sh. A finding (crash, hang, leak, sanitizer report) stops
# the script with a non-zero exit and leaves the input in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${RR_FUZZ_JOBS:-8}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DRR_FUZZ=ON -DBUILD_SHARED_LIBS=ON \
  -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "$jobs" --target rr_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in build-fuzz/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

fuzz/seeds.sh build-fuzz/seeds
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  echo "== fuzz_$t for ${seconds} s"
  # The corpus grows across runs; the seeds are read beside it. A hang is an input that takes
  # more than 10 s; inputs are capped at 64 KiB.
  log=build-fuzz/findings/$t.log
  status=0
  ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzz_"$t" "$corpus" build-fuzz/seeds/"$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -artifact_prefix=build-fuzz/findings/"$t"- -print_final_stats=1 > "$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY|artifact_prefix|Test unit written)' "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$t found a fault (exit $status); see $log"
    exit 1
  fi
done
