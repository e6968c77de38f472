#!/usr/bin/env bash
# CPU at rest in a window under Xvfb, against the bare SDL2 floor program in the same run:
# each program runs in its own window and its CPU time is read from /proc over a quiet stretch
# (from 6 s to 16 s after it started), as a share of one core.
#   measure_window.sh BUILD_DIR   (the build holding app/kelvaro and bench/kelvaro_sdl_floor)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
game=$(realpath "$build/app/kelvaro")
floor=$(realpath "$build/bench/kelvaro_sdl_floor")
display=:$(( 90 + RANDOM % 9 ))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy KELVARO_QUIET=1
tick=$(getconf CLK_TCK)

# cpu_share CMD...: the program's CPU share over 6..16 s, in tenths of a per cent of one core,
# and its peak resident memory so far in kilobytes.
cpu_share() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 6
    local a b
    a=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep 10
    b=$(awk '{print $14 + $15}' /proc/$pid/stat)
    local hwm
    hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
    kill -TERM $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo "$(( (b - a) * 1000 / (tick * 10) )) $hwm"
}
pct() { printf '%d.%d %%' $(( $1 / 10 )) $(( $1 % 10 )); }
ratio() { if [ "$2" -gt 0 ]; then printf '%d.%02d' $(( $1 / $2 )) $(( ($1 * 100 / $2) % 100 )); else echo "-"; fi; }

data=$(mktemp -d)
read -r redraw redraw_kb <<<"$(cpu_share "$floor" --redraw --seconds 20)"
read -r wait_floor wait_kb <<<"$(cpu_share "$floor" --wait --seconds 20)"
rm -rf "$data"/*; read -r menu menu_kb <<<"$(cpu_share "$game" --data-dir "$data" --scene MainMenu --seed 1)"
rm -rf "$data"/*; read -r board board_kb <<<"$(cpu_share "$game" --data-dir "$data" --scene Popit --seed 1 --script bench/scripts/board_at_rest.kvs)"
rm -rf "$data"
echo "window at rest (CPU of one core, 6-16 s after start)"
echo "  floor, redrawn at 60 Hz : $(pct $redraw)"
echo "  floor, waiting          : $(pct $wait_floor)"
echo "  main menu               : $(pct $menu)   ($(ratio $menu $redraw) x the 60 Hz floor)"
echo "  a board                 : $(pct $board)   ($(ratio $board $redraw) x the 60 Hz floor)"
echo "resident memory in the window, peak kB: floor $wait_kb (redrawing $redraw_kb), main menu $menu_kb, a board $board_kb ($(ratio $board_kb $wait_kb) x the floor)"
