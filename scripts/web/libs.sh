#!/usr/bin/env bash
# Builds the C libraries the game links for the browser (WebAssembly, static .a) into PREFIX:
#   bash scripts/web/libs.sh PREFIX
# Sources are Debian's own source packages at the versions pinned in scripts/debian_source.sh
# (apt-get source), kept in PREFIX/../src, so the browser game runs on the very code the desktop
# game links. Emscripten's "ports" are never used: they fetch from elsewhere. Each library leaves a
# stamp with its version and flags in PREFIX/.stamps; a second run with the same pins rebuilds
# nothing. No threads: the page needs no cross-origin isolation headers.
#   SDL2        emscripten video/audio backends, no threads
#   SDL2_ttf    over FreeType, without HarfBuzz
#   SDL2_mixer  without any codec (the game hands it raw samples it synthesized)
#   cairo       image surfaces over pixman only (no png, font, X or GL backends)
#   Box2D, SQLite (the amalgamation, with its default unix VFS for a file under IDBFS)
# KELVARO_WEB_JOBS sets the build's parallelism (default 6); KELVARO_WEB_READY_DIR, if set, gets a
# READY-<library> file as each library lands (and READY-all), for a build that waits on them.
set -euo pipefail

# The pins, the fetching of Debian's sources and the stamps, shared with the desktop's mixer.
source "$(dirname "$0")/../debian_source.sh"

# Compiler flags of every library (no -pthread: the site runs without SharedArrayBuffer).
WEB_CFLAGS="-O2"

[ $# -eq 1 ] || { echo "usage: $0 PREFIX" >&2; exit 2; }
prefix=$(realpath -m "$1")
root=$(dirname "$prefix")
src_cache="$root/src"
work="$root/build"
jobs=${KELVARO_WEB_JOBS:-6}

# --- tools ---------------------------------------------------------------------------------------
debian_source_tools emscripten dpkg-dev build-essential cmake ninja-build pkg-config tcl automake patch python3 xz-utils

mkdir -p "$prefix/.stamps" "$src_cache" "$work"
# emcc's optimizer runs on node and needs Debian's acorn module, which a node not from Debian
# (nodesource) does not look for on its own.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
toolchain=$(emcc --version | head -1)
cmake_cmd=(emcmake cmake -DCMAKE_FIND_ROOT_PATH="$prefix")
lib_cflags=$WEB_CFLAGS
ready_dir=${KELVARO_WEB_READY_DIR:-}

# Our own fixes of a library for WebAssembly: scripts/web/patches/NAME-*.patch, applied in order.
patch_dir="$(cd "$(dirname "$0")" && pwd)/patches"

# Autotools packages configure against PREFIX's .pc files only (never the host's).
web_env() {
  # emconfigure sets PKG_CONFIG_LIBDIR to its own system root and PKG_CONFIG_PATH from this one.
  export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  export CFLAGS="$WEB_CFLAGS" CXXFLAGS="$WEB_CFLAGS" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
}

# --- the libraries -------------------------------------------------------------------------------
SDL2_FLAGS="-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_SHARED=OFF -DSDL_STATIC=ON"
build_sdl2() { cmake_lib "$1" "$2" $SDL2_FLAGS; }

FT_FLAGS="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
build_freetype() { cmake_lib "$1" "$2" $FT_FLAGS; }

TTF_FLAGS="-DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF"
build_sdl2_ttf() { cmake_lib "$1" "$2" $TTF_FLAGS; }

# SDL2_mixer without any codec: MIXER_FLAGS (scripts/debian_source.sh).
build_sdl2_mixer() { cmake_lib "$1" "$2" $MIXER_FLAGS; }

# Plain C paths only: WebAssembly has none of pixman's SIMD back ends.
PIXMAN_FLAGS="--disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gcc-inline-asm --disable-timers --disable-gtk --disable-libpng"
build_pixman() {
  local s=$1 b=$2
  web_env
  cd "$b"
  emconfigure "$s/configure" --prefix="$prefix" --host=wasm32-unknown-emscripten --enable-static --disable-shared $PIXMAN_FLAGS
  emmake make -C pixman -j"$jobs" install
  emmake make install-pkgconfigDATA
}

# Image surfaces over pixman and nothing else; no threads, so cairo is built without mutexes.
CAIRO_FLAGS="--disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm --disable-qt --disable-quartz --disable-quartz-font --disable-quartz-image --disable-win32 --disable-win32-font --disable-os2 --disable-beos --disable-drm --disable-gallium --disable-png --disable-gl --disable-glesv2 --disable-glesv3 --disable-cogl --disable-directfb --disable-vg --disable-egl --disable-glx --disable-wgl --disable-script --disable-ft --disable-fc --disable-ps --disable-pdf --disable-svg --disable-tee --disable-xml --disable-pthread --disable-gobject --disable-trace --disable-interpreter --disable-symbol-lookup --disable-full-testing --disable-valgrind"
CAIRO_DEFS="-DCAIRO_NO_MUTEX=1"
build_cairo() {
  local s=$1 b=$2
  web_env
  export CPPFLAGS="$CPPFLAGS $CAIRO_DEFS"
  # cairo 1.16's config.sub predates emscripten: take automake's.
  cp /usr/share/automake-1.16/config.sub /usr/share/automake-1.16/config.guess "$s/build/"
  # Debian's patches touch configure.ac and Makefile.am only for its shared library and perf
  # tools; give the shipped autotools output one time stamp so make does not regenerate it.
  local now; now=$(date +%s)
  find "$s" \( -name configure -o -name aclocal.m4 -o -name Makefile.in -o -name config.h.in \) -exec touch -d "@$now" {} +
  cd "$b"
  # WebAssembly is little-endian throughout; configure cannot tell from a wasm object.
  emconfigure "$s/configure" --prefix="$prefix" --host=wasm32-unknown-emscripten --enable-static --disable-shared $CAIRO_FLAGS \
    ax_cv_c_float_words_bigendian=no
  emmake make -C src -j"$jobs" install
}

BOX2D_FLAGS="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
build_box2d() { cmake_lib "$1" "$2" $BOX2D_FLAGS; }

# The amalgamation is generated with the host's compiler and tclsh, then compiled once for the
# browser. The default unix VFS stays: the game keeps its database as a file in an IDBFS folder.
SQLITE_DEFS="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION"
build_sqlite3() {
  local s=$1 b=$2 ver
  (cd "$b" && env -u CFLAGS -u CPPFLAGS -u LDFLAGS "$s/configure" --disable-tcl && make sqlite3.c)
  ver=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$b/sqlite3.h")
  emcc $WEB_CFLAGS $SQLITE_DEFS -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$b/libsqlite3.a" "$b/sqlite3.o"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$b/sqlite3.h" "$s/src/sqlite3ext.h" "$prefix/include/"
  cp "$b/libsqlite3.a" "$prefix/lib/"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (WebAssembly, amalgamation)
Version: $ver
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

# Each library: its name, its Debian source package and the flags its stamp records.
LIBS=(
  "sdl2 libsdl2 $WEB_CFLAGS $SDL2_FLAGS"
  "freetype freetype $WEB_CFLAGS $FT_FLAGS"
  "sdl2_ttf libsdl2-ttf $WEB_CFLAGS $TTF_FLAGS"
  "sdl2_mixer libsdl2-mixer $WEB_CFLAGS $MIXER_FLAGS"
  "pixman pixman $WEB_CFLAGS $PIXMAN_FLAGS"
  "cairo cairo $WEB_CFLAGS $CAIRO_FLAGS $CAIRO_DEFS"
  "box2d box2d $WEB_CFLAGS $BOX2D_FLAGS"
  "sqlite3 sqlite3 $WEB_CFLAGS $SQLITE_DEFS"
)
# lib NAME: builds the library of that name from its row.
lib() {
  local row name pkg flags
  for row in "${LIBS[@]}"; do
    read -r name pkg flags <<<"$row"
    [ "$name" = "$1" ] && { build "$name" "$pkg" "$flags"; return; }
  done
  echo "libs.sh: no library $1" >&2
  exit 1
}

# Most of a cold build is configure checks, and they run one at a time: the independent chains
# build side by side (SDL2_ttf waits for SDL2 and FreeType). The sources of every library still
# to build are fetched first, one after another, so apt never runs twice at once.
build_all() {
  local row name pkg flags rc=0 sdl ft pc small ttf
  for row in "${LIBS[@]}"; do
    read -r name pkg flags <<<"$row"
    up_to_date "$name" "$pkg" "$flags" || source_of "$name" "$pkg" >/dev/null
  done
  ( lib sdl2; lib sdl2_mixer ) & sdl=$!
  ( lib pixman; lib cairo ) & pc=$!
  ( lib freetype ) & ft=$!
  ( lib sqlite3; lib box2d ) & small=$!
  wait $sdl || rc=1
  wait $ft || rc=1
  if [ $rc -eq 0 ]; then
    ( lib sdl2_ttf ) & ttf=$!
    wait $ttf || rc=1
  fi
  wait $pc || rc=1
  wait $small || rc=1
  [ $rc -eq 0 ] || { echo "web libraries: a build failed (its log is named above)" >&2; exit 1; }
}

t_all=$SECONDS
build_all
echo "web libraries in $prefix ($((SECONDS - t_all)) s)"
[ -n "${KELVARO_WEB_READY_DIR:-}" ] && touch "$KELVARO_WEB_READY_DIR/READY-all"
exit 0
