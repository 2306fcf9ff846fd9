#!/usr/bin/env bash
# Sets up, builds the debug build and runs every test. With "asan", the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
tools/setup-debian.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
