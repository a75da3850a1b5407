#!/usr/bin/env bash
# Installs the packages, builds the game and starts it: in a window when a display exists,
# otherwise the headless autopilot demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTUNT_BUILD_TESTS=OFF -DSTUNT_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)" --target stuntgame
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/src/app/stuntgame "$@"
fi
exec ./build/src/app/stuntgame --headless --demo "$@"
