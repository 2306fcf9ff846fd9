#!/usr/bin/env bash
# Sets up, builds the release build and starts the game; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarrow
exec build/release/tarrow "$@"
