#!/usr/bin/env bash
# Builds Ramp Rider twice (optimised, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both, then runs the thread tests under ThreadSanitizer. Installs
# missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
echo "free disk before the builds: $(df -h --output=avail . | tail -1)"
run_tests() {
  local dir=$1
  # Window tests need a display; Xvfb stands in for one when there is none.
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
run_tests build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Asan -DRR_BUILD_BENCH=OFF -DBUILD_SHARED_LIBS=ON
cmake --build build-asan -j "$jobs"
run_tests build-asan

# ThreadSanitizer: only the tests labelled "threads" and only the targets they need.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Tsan -DRR_BUILD_BENCH=OFF -DBUILD_SHARED_LIBS=ON
cmake --build build-tsan -j "$jobs" --target core_thread_tests rr_prefs_thread_tests ads_thread_tests
ctest --test-dir build-tsan -L threads --output-on-failure -j "$jobs"

# A short bounded run of each fuzz target where clang is present (scripts/fuzz.sh runs longer).
if command -v clang++ > /dev/null; then
  RR_FUZZ_JOBS="$jobs" scripts/fuzz.sh 10
fi
