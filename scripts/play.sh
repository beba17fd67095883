#!/usr/bin/env bash
# Builds Ramp Rider and starts it. Installs missing Debian packages first.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target ramprider
# Until the menus exist the game starts at career level 1; --scene N picks another scene
# (0 is the demo scene).
case " $* " in
  *" --scene"*) exec ./build/app/ramprider "$@" ;;
  *) exec ./build/app/ramprider --scene 1 "$@" ;;
esac
