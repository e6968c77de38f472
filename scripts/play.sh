#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go to kelvaro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF >/dev/null
cmake --build build/release --target kelvaro
exec ./build/release/app/kelvaro "$@"
