#!/usr/bin/env bash
# Builds SDL2_mixer for the desktop game without any codec, as a static archive of
# position-independent code that the game links, and prints its prefix for CMake:
#   cmake ... -DKELVARO_MIXER_PREFIX="$(bash scripts/desktop_mixer.sh [PREFIX])"
# Debian's libSDL2_mixer-2.0.so.0 brings a dozen more libraries for codecs the game never plays
# (fluidsynth with jack, instpatch and libgomp, modplug, opusfile, vorbisfile, ...): its clips are
# synthesized and handed over as raw samples. This is the same mixer, from Debian's own source package at the
# browser build's pin with the browser build's flags (scripts/debian_source.sh), built with the
# host's compiler. The default PREFIX is build/mixer/prefix (its source is kept in build/mixer/src);
# its stamp in PREFIX/.stamps makes a second run rebuild nothing. Progress goes to stderr.
# KELVARO_MIXER_JOBS sets the build's parallelism (default: every core).
#   --or-debian [PREFIX]: when it cannot be built, says so and prints an empty prefix (the game
#   then uses Debian's SDL2_mixer: more memory, the same sound) instead of failing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = --or-debian ]; then
  shift
  bash "$here/desktop_mixer.sh" "$@" ||
    { echo "SDL2_mixer without codecs could not be built: Debian's is used (more memory, the same sound)" >&2; echo; }
  exit 0
fi
source "$here/debian_source.sh"

[ $# -le 1 ] || { echo "usage: $0 [PREFIX]" >&2; exit 2; }
prefix=$(realpath -m "${1:-$here/../build/mixer/prefix}")
root=$(dirname "$prefix")
src_cache="$root/src"
work="$root/build"
jobs=${KELVARO_MIXER_JOBS:-$(nproc)}
patch_dir=""  # Debian's source as it is
toolchain=$(${CC:-cc} --version | head -1)
cmake_cmd=(cmake)
lib_cflags="-O2"

# The game's own code is position-independent (a PIE executable): so is the archive it links.
DESKTOP_MIXER_FLAGS="-DCMAKE_POSITION_INDEPENDENT_CODE=ON $MIXER_FLAGS"
build_sdl2_mixer() { cmake_lib "$1" "$2" $DESKTOP_MIXER_FLAGS; }

flags="$lib_cflags $DESKTOP_MIXER_FLAGS"
if ! up_to_date sdl2_mixer libsdl2-mixer "$flags"; then
  debian_source_tools dpkg-dev patch xz-utils >&2
  mkdir -p "$prefix/.stamps" "$src_cache" "$work"
fi
build sdl2_mixer libsdl2-mixer "$flags" >&2
echo "$prefix"
