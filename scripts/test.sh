#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a Release build (the game as
# players get it) and in a Debug build under AddressSanitizer + UBSan with the leak checker on;
# then the fuzz targets for a bounded number of inputs; then the browser build and its test in
# headless Chromium. Each part prints its time. Build folders: build/desktop-libs (the game's own
# SDL2 and SDL2_mixer, built once), build/test-release, build/asan, build/fuzz, build/web-build (the site:
# build/web; its screenshots: build/web-shots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
# CI builds from scratch: the game's libraries build in unity batches (one compiler run reads the
# shared headers once for several files) and link with lld. The Release tests build in batches
# too; the sanitizer build compiles each test file on its own (over one precompiled image of
# GoogleTest, glm and the standard headers), so every test also runs as written, with nothing a
# neighbouring file declares in sight.
fast=(-DCMAKE_UNITY_BUILD=ON)
if command -v ld.lld >/dev/null; then
  fast+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi
# The game's own SDL2 and SDL2_mixer, built once (build/desktop-libs) and linked into every
# desktop build.
own=$(bash scripts/desktop_libs.sh)

part() {
  local name="$1" start=$SECONDS
  shift
  "$@"
  echo "== ${name}: $((SECONDS - start)) s"
}

cmake -S . -B build/test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_SANITIZE=OFF -DKELVARO_TESTS=ON "${fast[@]}" \
  -DKELVARO_DESKTOP_PREFIX="$own" >/dev/null
part "Release build" cmake --build build/test-release -j "$jobs"
part "Release tests" ctest --test-dir build/test-release --output-on-failure -j "$jobs"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARO_SANITIZE=ON -DKELVARO_TESTS=ON "${fast[@]}" \
  -DKELVARO_UNITY_TESTS=OFF -DKELVARO_PCH_TESTS=ON -DKELVARO_DESKTOP_PREFIX="$own" >/dev/null
part "Sanitizer build" cmake --build build/asan -j "$jobs"
# A leak fails the run (only the real-window test opts out, see tests/scripts/runtime.cmake).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
part "Sanitizer tests" ctest --test-dir build/asan --output-on-failure -j "$jobs"

# The parsers of outside text under libFuzzer (clang), each for a bounded number of inputs.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_FUZZ=ON -DKELVARO_TESTS=OFF "${fast[@]}" \
  -DKELVARO_DESKTOP_PREFIX="$own" >/dev/null
part "Fuzz build" cmake --build build/fuzz -j "$jobs" --target fuzz_flat_json fuzz_ads_settings fuzz_script
part "Fuzz runs" ctest --test-dir build/fuzz --output-on-failure -j "$jobs"

# The browser build (its WebAssembly libraries are built once and cached in build/web-deps) and
# the browser test: headless Chromium plays it with touch events and reloads it (tests/web).
part "Web build" bash scripts/web.sh
part "Browser test" node tests/web/browser_test.mjs
