#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF -DKELVARO_BENCH=ON >/dev/null
cmake --build build/bench --target kelvaro_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/bench/kelvaro_bench "$@"
