#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, then measures the game as a player runs it
# against a bare SDL2 program in the same run: CPU and memory at rest in a window under Xvfb, peak
# memory and start-up headless; then the browser build's size and its first frame in headless
# Chromium against a bare SDL2 page (set KELVARO_BENCH_WEB=0 to skip those). Arguments go to the
# benchmark program (e.g. --benchmark_filter=Popit).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
own=$(bash scripts/desktop_libs.sh --or-debian)  # the game's own SDL2 and SDL2_mixer, built once
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF -DKELVARO_BENCH=ON \
  -DKELVARO_DESKTOP_PREFIX="$own" >/dev/null
cmake --build build/bench --target kelvaro_bench kelvaro kelvaro_sdl_floor
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/bench/kelvaro_bench "$@"
bash scripts/measure_headless.sh build/bench
if command -v Xvfb >/dev/null; then
    bash scripts/measure_window.sh build/bench
else
    echo "window rows skipped: Xvfb is not installed"
fi
if [ "${KELVARO_BENCH_WEB:-1}" != 0 ]; then
    bash scripts/web.sh >/dev/null
    prefix="${KELVARO_WEB_PREFIX:-build/web-deps/prefix}"
    bash scripts/web/floor.sh build/web-floor "$prefix"
    bash scripts/measure_web.sh build/web build/web-floor
fi
