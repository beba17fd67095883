#!/usr/bin/env bash
# Builds Ramp Rider and starts it. Installs missing Debian packages first.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target ramprider
exec ./build/app/ramprider "$@"
