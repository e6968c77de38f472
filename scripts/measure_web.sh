#!/usr/bin/env bash
# Measures the browser build against the floor page (scripts/web/floor.sh):
#   bash scripts/measure_web.sh SITE_DIR FLOOR_DIR [RUNS]
# - every file of SITE_DIR with its raw and gzip -9 size, and the compressed total a phone would
#   download (goal: at most 5 MB);
# - the median time from navigation start to the first drawn frame of each page in Debian's
#   headless Chromium over RUNS loads (default 5), and the game's ratio to the floor (goal: at
#   most 3x). Both pages set window.kelvaroFirstFrame right after their first SDL_RenderPresent.
# Puppeteer-core comes from the npm registry into tests/web/node_modules (versions pinned by
# tests/web/package-lock.json) and drives /usr/bin/chromium; no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 SITE_DIR FLOOR_DIR [RUNS]" >&2; exit 2; }
site=${1%/} floor=${2%/} runs=${3:-5}
for d in "$site" "$floor"; do
  [ -f "$d/index.html" ] || { echo "measure_web: no index.html in $d" >&2; exit 1; }
done

bash scripts/deps.sh chromium
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi

echo "site files ($site):"
total_raw=0 total_gz=0
while IFS= read -r f; do
  raw=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total_raw=$((total_raw + raw)) total_gz=$((total_gz + gz))
  printf '  %-28s %10d bytes raw %10d bytes gzip -9\n' "${f#"$site"/}" "$raw" "$gz"
done < <(find "$site" -type f | sort)
awk -v r="$total_raw" -v g="$total_gz" \
  'BEGIN { printf "  %-28s %10d bytes raw %10d bytes gzip -9 (%.2f MB; goal <= 5 MB)\n", "total", r, g, g / 1e6 }'

node tests/web/measure_web.js "$site" "$floor" "$runs"
