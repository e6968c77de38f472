# Libraries the game builds itself from Debian's own source packages (apt-get source), at the
# versions pinned below: the browser's (scripts/web/libs.sh) and the desktop's SDL2 and SDL2_mixer
# (scripts/desktop_libs.sh). Sourced, not run. The caller sets:
#   prefix     where the libraries install (PREFIX/.stamps holds one stamp a library)
#   src_cache  where sources are fetched and unpacked, once
#   work       where each library builds (and its log is kept)
#   patch_dir  a folder of our own fixes, NAME-*.patch, applied in order (empty: none)
#   toolchain  the compiler's version line, which every stamp records
#   cmake_cmd  how CMake is run (an array: e.g. emcmake cmake), lib_cflags: the compiler flags
#   jobs       the build's parallelism; ready_dir, if set, gets READY-NAME as each library lands
# and defines build_NAME SRC_DIR BUILD_DIR for each library it builds.

# Pinned Debian bookworm source versions: change a pin here and only that library is rebuilt.
declare -A PIN=(
  [libsdl2]=2.26.5+dfsg-1
  [freetype]=2.12.1+dfsg-5+deb12u4
  [libsdl2-ttf]=2.20.1+dfsg-2
  [libsdl2-mixer]=2.6.2+dfsg-2
  [pixman]=0.42.2-1
  [cairo]=1.16.0-7
  [box2d]=2.4.1-3
  [sqlite3]=3.40.1-2+deb12u2
)

# Every codec off, in the browser and on the desktop alike: the game only hands the mixer 16-bit
# samples it made itself (Mix_QuickLoad_RAW).
MIXER_FLAGS="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=OFF"

debian_source_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# Adds Debian's source lines once (refreshing the package lists then), and installs the Debian
# packages named that are missing.
debian_source_tools() {
  local refresh=0
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian source lines: /etc/apt/sources.list.d/kelvaro-src.sources"
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/kelvaro-src.sources >/dev/null <<'EOF'
# Source packages of the libraries Kelvaro builds itself (scripts/debian_source.sh).
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    refresh=1
  fi
  KELVARO_APT_UPDATE=$refresh bash "$debian_source_scripts/deps.sh" "$@"
}

# A short hash of NAME's patches, empty when it has none.
patches_of() {
  [ -n "$patch_dir" ] && compgen -G "$patch_dir/$1-*.patch" >/dev/null || return 0
  cat "$patch_dir/$1"-*.patch | sha256sum | cut -c1-16
}

# Prints the unpacked (and patched) source folder of library NAME from package PKG at its pinned
# version, fetching it once; a change of NAME's patches unpacks it afresh.
source_of() {
  local name=$1 pkg=$2 ver=${PIN[$2]} p src
  local dir="$src_cache/${pkg}_${ver}"
  if [ ! -f "$dir/.unpacked" ] || [ "$(cat "$dir/.unpacked")" != "$(patches_of "$name")" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    if ! fetch_source "$dir" "$pkg=$ver"; then
      unpack_upstream_only "$dir" || { cat "$dir/apt.log" >&2; echo "cannot fetch the source of $pkg=$ver" >&2; exit 1; }
    fi
    src=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
    for p in "$patch_dir/$name"-*.patch; do
      [ -n "$patch_dir" ] && [ -f "$p" ] || continue
      patch -d "$src" -p1 -s -f <"$p" >&2 || { echo "$name: $(basename "$p") does not apply" >&2; exit 1; }
    done
    patches_of "$name" >"$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# apt-get source into DIR; the package lists are refreshed once if they do not know the source
# (this runs in the subshell of $(source_of ...): nothing of it may go to stdout).
updated=0
fetch_source() {
  (cd "$1" && apt-get source -qq "$2" >"$1/apt.log" 2>&1) && return 0
  grep -q 'Unable to find a source package\|Can not find version' "$1/apt.log" && [ $updated -eq 0 ] || return 1
  updated=1
  "${sudo_cmd[@]}" apt-get update -qq >&2
  (cd "$1" && apt-get source -qq "$2" >"$1/apt.log" 2>&1)
}

# The registry mirror here lacks some old-format Debian diffs (pixman's .diff.gz answers 404) while
# the upstream tarball is there: unpack that tarball alone once its SHA-256 matches the .dsc.
unpack_upstream_only() {
  local dir=$1 dsc orig sum
  dsc=$(ls "$dir"/*.dsc 2>/dev/null | head -1)
  orig=$(ls "$dir"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1)
  [ -n "$dsc" ] && [ -n "$orig" ] || return 1
  sum=$(sed -n '/^Checksums-Sha256:/,/^[A-Z]/p' "$dsc" | awk -v f="$(basename "$orig")" '$3 == f {print $1}')
  [ -n "$sum" ] && [ "$(sha256sum "$orig" | cut -d' ' -f1)" = "$sum" ] || return 1
  echo "$(basename "$dsc"): Debian's diff is not on the mirror; using the checked upstream tarball" >&2
  tar -xf "$orig" -C "$dir"
}

# The stamp text of a library: what it was built from and how.
stamp_text() { printf '%s=%s\n%s\nflags: %s\n' "$1" "${PIN[$1]}" "$toolchain" "$2"; }

# The flags a library's stamp records (its patches count as flags).
flags_of() {
  local name=$1 flags=$2
  [ -n "$(patches_of "$name")" ] && flags="$flags patches:$(patches_of "$name")"
  printf '%s' "$flags"
}

# True when NAME's stamp already says the same pin and flags.
up_to_date() {
  local stamp="$prefix/.stamps/$1"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(stamp_text "$2" "$(flags_of "$1" "$3")")" ]
}

# Runs "build_NAME SRC_DIR BUILD_DIR" unless NAME's stamp already says the same pin and flags.
build() {
  local name=$1 pkg=$2 flags
  flags=$(flags_of "$name" "$3")
  if up_to_date "$name" "$pkg" "$3"; then
    echo "$name: up to date (${PIN[$pkg]})"
    return
  fi
  local t0=$SECONDS s b="$work/$name"
  s=$(source_of "$name" "$pkg")
  rm -rf "$b" && mkdir -p "$b"
  echo "$name: building ${PIN[$pkg]}"
  # A subshell outside any || keeps set -e working inside the build step.
  local rc=0
  set +e
  ( set -e; "build_$name" "$s" "$b" ) >"$b.log" 2>&1
  rc=$?
  set -e
  [ $rc -eq 0 ] || { tail -40 "$b.log" >&2; echo "$name: build failed (log: $b.log)" >&2; exit 1; }
  stamp_text "$pkg" "$flags" >"$prefix/.stamps/$name"
  echo "$name: built in $((SECONDS - t0)) s"
  [ -n "${ready_dir:-}" ] && touch "$ready_dir/READY-$name"
  return 0
}

# A CMake library built and installed into PREFIX as a static archive.
cmake_lib() {  # SRC BUILD [cmake options...]
  local s=$1 b=$2; shift 2
  "${cmake_cmd[@]}" -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" -DCMAKE_CXX_FLAGS_RELEASE="$lib_cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$b" -j"$jobs"
  cmake --install "$b"
}
