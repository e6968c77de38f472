#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer + UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARO_SANITIZE=ON -DKELVARO_TESTS=ON >/dev/null
cmake --build build/asan
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"

# The parsers of outside text under libFuzzer (clang), each for a bounded number of inputs.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARO_FUZZ=ON -DKELVARO_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_flat_json fuzz_ads_settings fuzz_script
ctest --test-dir build/fuzz --output-on-failure -j "$(nproc)"
