#!/usr/bin/env bash
# Installs the packages, builds everything (warnings are errors) and runs every test suite with
# ctest; arguments go to ctest (-R NAME, say). STUNT_SANITIZE=address builds with AddressSanitizer
# and UBSan in build-asan/, STUNT_SANITIZE=thread with ThreadSanitizer in build-tsan/;
# STUNT_BUILD_DIR overrides the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
sanitize=${STUNT_SANITIZE:-}
case "$sanitize" in
  "") type=RelWithDebInfo; default_dir=build-test ;;
  address) type=Debug; default_dir=build-asan ;;
  thread) type=Debug; default_dir=build-tsan ;;
  *) echo "STUNT_SANITIZE must be empty, address or thread, not '$sanitize'" >&2; exit 2 ;;
esac
build=${STUNT_BUILD_DIR:-$default_dir}
# Line tables only (-g1): failures and sanitizer reports still name the file and line, and the
# build takes about a third less time than with full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=$type -DSTUNT_WERROR=ON \
  -DSTUNT_SANITIZE="$sanitize" -DSTUNT_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
