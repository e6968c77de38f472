#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go to kelvaro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
own=$(bash scripts/desktop_libs.sh --or-debian)  # the game's own SDL2 and SDL2_mixer, built once
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF \
  -DKELVARO_DESKTOP_PREFIX="$own" >/dev/null
cmake --build build/release --target kelvaro
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No desktop session (DISPLAY / WAYLAND_DISPLAY) to open the window in." >&2
  echo "Run it from a desktop, under Xvfb (xvfb-run -s \"-screen 0 720x1280x24\" bash scripts/play.sh)," >&2
  echo "or headless with a script (bash scripts/play.sh --headless --script FILE)." >&2
  exit 1
fi
exec ./build/release/app/kelvaro "$@"
