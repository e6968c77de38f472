#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, then measures the game as a player runs it
# against a bare SDL2 program in the same run: CPU and memory at rest in a window under Xvfb, peak
# memory and start-up headless. Arguments go to the benchmark program (e.g. --benchmark_filter=Popit).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF -DKELVARO_BENCH=ON >/dev/null
cmake --build build/bench --target kelvaro_bench kelvaro kelvaro_sdl_floor
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/bench/kelvaro_bench "$@"
bash scripts/measure_headless.sh build/bench
if command -v Xvfb >/dev/null; then
    bash scripts/measure_window.sh build/bench
else
    echo "window rows skipped: Xvfb is not installed"
fi
