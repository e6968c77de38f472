#!/usr/bin/env bash
# Builds the desktop game's own SDL2 and SDL2_mixer from Debian's source packages, as static
# archives of position-independent code that the game links, and prints their prefix for CMake:
#   cmake ... -DKELVARO_DESKTOP_PREFIX="$(bash scripts/desktop_libs.sh [PREFIX])"
# SDL2 is Debian's own release, built with SDL's usual way of loading each system back end's
# libraries (X11, Wayland, PulseAudio, ALSA, D-Bus, ...) when that back end starts. Debian's
# libSDL2-2.0.so.0 is linked against all of them: 45 libraries (PulseAudio's codecs through
# libsndfile among them) load before main, even headless where none is used, and mapping them
# was a third of a new player's start. SDL2_mixer is built against it without any codec (Debian's
# libSDL2_mixer-2.0.so.0 brings fluidsynth with jack, instpatch and libgomp, modplug, opusfile,
# vorbisfile, ...): the game's clips are synthesized and handed over as raw samples. Both come
# from the sources pinned in scripts/debian_source.sh (the browser build's), built with the
# host's compiler; SDL2_ttf stays Debian's own archive, linked over this SDL2. The default PREFIX
# is build/desktop-libs/prefix (sources are kept in build/desktop-libs/src); its stamps in
# PREFIX/.stamps make a second run rebuild nothing. Progress goes to stderr.
# KELVARO_DESKTOP_JOBS sets the build's parallelism (default: every core).
#   --or-debian [PREFIX]: when they cannot be built, says so and prints an empty prefix (the game
#   then uses Debian's SDL2 and SDL2_mixer: a slower start and more memory, the same game)
#   instead of failing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = --or-debian ]; then
  shift
  bash "$here/desktop_libs.sh" "$@" ||
    { echo "SDL2 and SDL2_mixer could not be built: Debian's are used (a slower start, more memory, the same game)" >&2; echo; }
  exit 0
fi
source "$here/debian_source.sh"

[ $# -le 1 ] || { echo "usage: $0 [PREFIX]" >&2; exit 2; }
prefix=$(realpath -m "${1:-$here/../build/desktop-libs/prefix}")
root=$(dirname "$prefix")
src_cache="$root/src"
work="$root/build"
jobs=${KELVARO_DESKTOP_JOBS:-$(nproc)}
patch_dir=""  # Debian's sources as they are
toolchain=$(${CC:-cc} --version | head -1)
cmake_cmd=(cmake)
lib_cflags="-O2"

# The game's own code is position-independent (a PIE executable): so are the archives it links.
PIC="-DCMAKE_POSITION_INDEPENDENT_CODE=ON"
# SDL's defaults on Linux load each back end's system libraries when it starts (*_SHARED=ON).
DESKTOP_SDL2_FLAGS="$PIC -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF"
DESKTOP_MIXER_FLAGS="$PIC $MIXER_FLAGS"
build_sdl2() { cmake_lib "$1" "$2" $DESKTOP_SDL2_FLAGS; }
build_sdl2_mixer() { cmake_lib "$1" "$2" $DESKTOP_MIXER_FLAGS; }  # finds the SDL2 above in PREFIX

sdl2_flags="$lib_cflags $DESKTOP_SDL2_FLAGS"
mixer_flags="$lib_cflags $DESKTOP_MIXER_FLAGS over the SDL2 in PREFIX"
if ! up_to_date sdl2 libsdl2 "$sdl2_flags" || ! up_to_date sdl2_mixer libsdl2-mixer "$mixer_flags"; then
  debian_source_tools dpkg-dev patch xz-utils >&2
  mkdir -p "$prefix/.stamps" "$src_cache" "$work"
fi
build sdl2 libsdl2 "$sdl2_flags" >&2
build sdl2_mixer libsdl2-mixer "$mixer_flags" >&2
echo "$prefix"
