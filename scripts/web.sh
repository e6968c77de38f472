#!/usr/bin/env bash
# The game as a static web site for phones' browsers, in build/web/ (index.html, kelvaro.js,
# kelvaro.wasm and kelvaro.data with the DejaVu fonts).
#   bash scripts/web.sh                 installs what is missing, builds the libraries (once, cached
#                                       in build/web-deps) and the game, writes build/web/
#   bash scripts/web.sh --serve [PORT]  the same, then serves build/web on http://localhost:PORT/
#   bash scripts/web.sh --serve --lan   serves it to the local network too (a phone on the same
#                                       Wi-Fi opens http://<this machine's address>:PORT/)
# KELVARO_WEB_PREFIX=<folder> takes the WebAssembly libraries from there instead of building them;
# KELVARO_WEB_JOBS sets the parallelism of the builds (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0 lan=0 port=8060
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1
      if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
    --lan) lan=1 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

# The web build's own tools: Debian's emscripten, and Chromium with Node.js for the browser test.
extra=(emscripten chromium python3)
command -v node >/dev/null 2>&1 || extra+=(nodejs)
command -v npm >/dev/null 2>&1 || extra+=(npm)
bash scripts/deps.sh "${extra[@]}"
# Debian's emscripten finds its JavaScript tools (acorn, ...) among Debian's Node.js modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [ -f tests/web/package.json ] && [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

prefix="${KELVARO_WEB_PREFIX:-}"
if [ -z "$prefix" ]; then
  prefix="$PWD/build/web-deps/prefix"
  bash scripts/web/libs.sh "$prefix"
fi
prefix="$(cd "$prefix" && pwd)"

# Unity batches, as in CI's desktop builds: about half the compiler time of file-by-file.
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF \
  -DCMAKE_UNITY_BUILD=ON -DKELVARO_WEB_PREFIX="$prefix" >/dev/null
cmake --build build/web-build -j "${KELVARO_WEB_JOBS:-$(nproc)}" --target kelvaro

mkdir -p build/web
cp platform/web/index.html build/web/index.html
for f in kelvaro.js kelvaro.wasm kelvaro.data; do cp "build/web-build/app/$f" "build/web/$f"; done
echo "The site is in build/web/:"
for f in build/web/*; do
  printf '  %-14s %9d bytes, %9d gzip-compressed\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done

if [ "$serve" -eq 1 ]; then
  bind=127.0.0.1
  [ "$lan" -eq 1 ] && bind=0.0.0.0
  echo "Serving build/web on http://localhost:$port/ (Ctrl-C stops it)"
  if [ "$lan" -eq 1 ]; then
    for ip in $(hostname -I 2>/dev/null); do
      [[ "$ip" == *:* ]] || echo "  on the local network: http://$ip:$port/"
    done
  fi
  exec python3 -m http.server "$port" --bind "$bind" --directory build/web
fi
