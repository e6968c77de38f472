#!/usr/bin/env bash
# The window rows under Xvfb, against the bare SDL2 floor program in the same run: CPU at rest
# (each program in its own window, its CPU time read from /proc over a quiet stretch from 6 s to
# 16 s after it started, as a share of one core), peak resident memory at rest and through the
# pop-it road script, and start-up to the first frame shown (the game's log line against the
# floor's --report, both from the start of main, median of 5) with a sound device and with none
# (PulseAudio without a server, ALSA with a missing device): the first frame never waits for sound.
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
rm -rf "$data"/*; road_kb=$(cd "$data" && mkdir road && /usr/bin/time -f %M "$game" --data-dir road --seed 7 \
    --script "$OLDPWD/tests/scripts/popit_road.kvs" 2>&1 >/dev/null | tail -1 || true)

# median5 CMD...: the median of five numbers, each printed by one run of CMD.
median5() {
    local v=()
    for _ in 1 2 3 4 5; do v+=("$("$@")"); done
    printf '%s\n' "${v[@]}" | sort -n | sed -n 3p
}
floor_first() { "$floor" --wait --seconds 0 --report 2>/dev/null | sed -n 's/^first frame after \([0-9]*\) ms$/\1/p' || true; }
# game_first DRIVER [ENV...]: the game's first frame, in ms, with SDL's sound driver DRIVER.
game_first() {
    local driver=$1
    shift
    rm -rf "$data"/first
    env SDL_AUDIODRIVER="$driver" "$@" "$game" --data-dir "$data/first" --script "$data/first.kvs" >/dev/null 2>&1 || true
    sed -n 's/.*Start-up: first frame after \([0-9]*\) ms.*/\1/p' "$data/first/kelvaro.log" 2>/dev/null | head -1 || true
}
# sound_line: what the game's log of its last run says of the sound device.
sound_line() {
    local line
    line=$(sed -n 's/.*\] \(Sound: [a-z ]*after [0-9]* ms.*\)/\1/p' "$data/first/kelvaro.log" 2>/dev/null | head -1 || true)
    echo "${line:-the device was still opening when the run ended}"
}
printf 'frames 3\n' > "$data/first.kvs"
first_floor=$(median5 floor_first)
first_sound=$(median5 game_first dummy)
first_pulse=$(median5 game_first pulseaudio PULSE_SERVER=unix:/nonexistent)
pulse_line=$(sound_line)
first_alsa=$(median5 game_first alsa AUDIODEV=hw:99,0)
alsa_line=$(sound_line)
rm -rf "$data"
echo "window at rest (CPU of one core, 6-16 s after start)"
echo "  floor, redrawn at 60 Hz : $(pct $redraw)"
echo "  floor, waiting          : $(pct $wait_floor)"
echo "  main menu               : $(pct $menu)   ($(ratio $menu $redraw) x the 60 Hz floor)"
echo "  a board                 : $(pct $board)   ($(ratio $board $redraw) x the 60 Hz floor)"
echo "resident memory in the window, peak kB: floor $wait_kb (redrawing $redraw_kb), main menu $menu_kb, a board $board_kb ($(ratio $board_kb $wait_kb) x the floor)"
echo "  through the pop-it road script: $road_kb kB ($(ratio "${road_kb:-0}" $wait_kb) x the floor)"
echo "start-up in the window to the first frame shown (ms from the start of main, median of 5)"
echo "  floor                      : $first_floor ms"
echo "  with a sound device        : $first_sound ms   ($(ratio "${first_sound:-0}" "${first_floor:-0}") x the floor)"
echo "  no sound server (PulseAudio): $first_pulse ms   ($(ratio "${first_pulse:-0}" "${first_sound:-0}") x with a device; $pulse_line)"
echo "  missing device (ALSA)      : $first_alsa ms   ($(ratio "${first_alsa:-0}" "${first_sound:-0}") x with a device; $alsa_line)"
