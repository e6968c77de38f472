#!/usr/bin/env bash
# Builds the floor page into OUT_DIR: bench/floor/sdl_floor.cpp (a bare SDL2 window with one line
# of text) for the browser, against the same WebAssembly libraries and with the same link settings
# as the game's page, so the game's load time can be set against what SDL2 alone costs.
#   bash scripts/web/floor.sh OUT_DIR [PREFIX]
# PREFIX defaults to build/web-deps/prefix and is filled by scripts/web/libs.sh when needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -ge 1 ] || { echo "usage: $0 OUT_DIR [PREFIX]" >&2; exit 2; }
out=$(realpath -m "$1")
prefix=$(realpath -m "${2:-build/web-deps/prefix}")
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

bash scripts/web/libs.sh "$prefix" >/dev/null
[ -f "$font" ] || { echo "floor: $font is missing (Debian's fonts-dejavu-core)" >&2; exit 1; }
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

mkdir -p "$out"
# The game's release settings: -O3, no threads, a growable heap, the font preloaded at the path
# the program opens on a Debian desktop.
em++ -std=c++20 -O3 -Wall -Wextra -Wpedantic -Werror \
  -I"$prefix/include" -I"$prefix/include/SDL2" \
  bench/floor/sdl_floor.cpp -o "$out/sdl_floor.js" \
  -L"$prefix/lib" -lSDL2_ttf -lfreetype -lSDL2 \
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 \
  --preload-file "$font@$font"

cat >"$out/index.html" <<'EOF'
<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Kelvaro floor</title>
<style>html, body { margin: 0; background: #000; } canvas { display: block; margin: 0 auto; }</style>
</head>
<body>
<canvas id="canvas" width="540" height="960" oncontextmenu="event.preventDefault()"></canvas>
<script>var Module = { canvas: document.getElementById("canvas"), arguments: ["--redraw"] };</script>
<script src="sdl_floor.js" async></script>
</body>
</html>
EOF
echo "floor page in $out"
