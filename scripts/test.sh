#!/usr/bin/env bash
# Installs the packages, builds everything and runs every test suite with ctest.
# STUNT_SANITIZE=address|thread picks a sanitizer build; STUNT_BUILD_DIR the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${STUNT_BUILD_DIR:-build-test}
sanitize=${STUNT_SANITIZE:-}
type=RelWithDebInfo
[ -n "$sanitize" ] && type=Debug
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=$type -DSTUNT_WERROR=ON \
  -DSTUNT_SANITIZE="$sanitize" -DSTUNT_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
filter=()
[ -n "${STUNT_TEST_FILTER:-}" ] && filter=(-R "${STUNT_TEST_FILTER}")
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${filter[@]}"
