#!/usr/bin/env bash
# The headless rows, each against its floor in the same run: peak resident memory through the
# pop-it road script (against the bare SDL program drawing one frame on SDL's dummy driver), and
# start-up to the first drawn frame for a new player (against the same floor), median of 9 runs,
# and the shared libraries each loads before main.
#   measure_headless.sh BUILD_DIR   (the build holding app/kelvaro and bench/kelvaro_sdl_floor)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
game=$(realpath "$build/app/kelvaro")
floor=$(realpath "$build/bench/kelvaro_sdl_floor")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KELVARO_QUIET=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
road_kb=$(cd "$data" && mkdir -p road && peak_kb "$game" --headless --data-dir road --seed 7 --script "$OLDPWD/tests/scripts/popit_road.kvs")
floor_kb=$(peak_kb "$floor" --wait --seconds 0)

# median_ms CMD...: the median wall time of 9 runs, in milliseconds.
median_ms() {
    local t=()
    for _ in 1 2 3 4 5 6 7 8 9; do
        rm -rf "$data/first"
        local a b
        a=$(date +%s%N)
        "$@" >/dev/null 2>&1
        b=$(date +%s%N)
        t+=($(( (b - a) / 1000000 )))
    done
    printf '%s\n' "${t[@]}" | sort -n | sed -n 5p
}
first=$(printf 'frames 1\nscreenshot %s/first.png\n' "$data" > "$data/first.kvs"; median_ms "$game" --headless --data-dir "$data/first" --script "$data/first.kvs")
floor_ms=$(median_ms "$floor" --wait --seconds 0)
# The same start seen from inside: when the first frame was drawn, from the start of main, as the
# game's log and the floor's --report tell it (median of 9; the process times above add loading
# the libraries, the screenshot and the exit).
median_of() { sort -n | sed -n 5p; }
first_in=$(for _ in 1 2 3 4 5 6 7 8 9; do
    rm -rf "$data/first"
    "$game" --headless --data-dir "$data/first" --script "$data/first.kvs" >/dev/null 2>&1
    sed -n 's/.*Start-up: first frame after \([0-9]*\) ms.*/\1/p' "$data/first/kelvaro.log" | head -1
done | median_of)
floor_in=$(for _ in 1 2 3 4 5 6 7 8 9; do "$floor" --wait --seconds 0 --report 2>/dev/null | sed -n 's/first frame after \([0-9]*\) ms/\1/p'; done | median_of)
ratio() { if [ "$2" -gt 0 ]; then printf '%d.%02d' $(( $1 / $2 )) $(( ($1 * 100 / $2) % 100 )); else echo "-"; fi; }
echo "headless"
echo "  peak memory, pop-it road : $(( road_kb / 1024 )) MB   (floor $(( floor_kb / 1024 )) MB, $(ratio $road_kb $floor_kb) x)"
echo "  start-up to first frame  : $first ms   (floor $floor_ms ms, $(ratio $first $floor_ms) x)"
echo "    first frame, in process: $first_in ms   (floor $floor_in ms, $(ratio "${first_in:-0}" "${floor_in:-0}") x)"
libs() { LD_TRACE_LOADED_OBJECTS=1 "$1" 2>/dev/null | grep -c '=>' || true; }
echo "  libraries loaded at start: $(libs "$game")   (floor $(libs "$floor"))"
