#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType, SDL2_mixer,
# SDL2_image with zlib and libpng, Box2D, SQLite, nlohmann/json) for WebAssembly, from
# Debian's source packages, with Debian's emscripten. Emscripten's own ports download
# from the internet, so they are not used.
#
# Everything goes into a cache outside the work tree:
#   ${STICKDUO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stickduo-web}
#     src/      the unpacked source packages
#     build/    one build folder per library
#     prefix/   what the game's web preset links against (CMAKE_FIND_ROOT_PATH)
# A library whose stamp (prefix/stamps/NAME, holding the source version and the flags)
# is there and current is skipped, so a second run does nothing.
#
# Needs root or sudo the first time: it installs emscripten and tcl (SQLite's amalgamation
# is generated with tclsh), and adds deb-src lines derived from the machine's own apt
# sources so that `apt-get source` can fetch the packages.
set -euo pipefail

cache="${STICKDUO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stickduo-web}"
src="$cache/src"
build="$cache/build"
prefix="$cache/prefix"
jobs="${STICKDUO_WEB_JOBS:-3}"
mkdir -p "$src" "$build" "$prefix/stamps"

# The same contraction rule as the native build (see CMakeLists.txt): Box2D's results
# must not depend on which compiler fused a multiply and an add.
cflags="-O2 -ffp-contract=off"
# Node's built-in fetch breaks the emscripten 3.1.6 tools that run JavaScript at build time.
export NODE_OPTIONS="--no-experimental-fetch"
export NODE_PATH=/usr/share/nodejs

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); elif command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else sudo_cmd=(false); fi

need_tools=()
command -v emcc >/dev/null 2>&1 || need_tools+=(emscripten)
command -v tclsh >/dev/null 2>&1 || need_tools+=(tcl)
command -v dpkg-source >/dev/null 2>&1 || need_tools+=(dpkg-dev)
if [ ${#need_tools[@]} -gt 0 ]; then
  echo "web-deps: installing ${need_tools[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${need_tools[@]}"
fi

# Debian source package, and the library it gives.
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image box2d sqlite3 nlohmann-json3)

# Each library's build options; a change to them (or to the flags) rebuilds that library.
declare -A options=(
  [zlib]=""
  [libpng1.6]="-DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT=$prefix"
  # FreeType reads the fonts; it uses the zlib above (its own copy would clash at link).
  [freetype]="-DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT=$prefix"
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF"
  # The game draws text through FreeType alone.
  [libsdl2-ttf]="-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF"
  # Every sound is synthesised by the game: the mixer needs no decoder at all.
  [libsdl2-mixer]="-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=OFF"
  # Screenshots are PNG files; nothing else is read or written as an image.
  [libsdl2-image]="-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  [box2d]="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
  [sqlite3]="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0"
  [nlohmann-json3]="-DJSON_BuildTests=OFF -DJSON_Install=ON"
)

stamp_ok() {  # NAME VERSION
  [ -f "$prefix/stamps/$1" ] && [ "$(cat "$prefix/stamps/$1")" = "$2 $cflags ${options[$1]}" ]
}

all_current=1
for p in "${packages[@]}"; do
  v="$(ls -d "$src/$p"-*/ 2>/dev/null | head -1 || true)"
  if [ -z "$v" ] || ! stamp_ok "$p" "$(basename "$v")"; then all_current=0; break; fi
done
if [ $all_current -eq 1 ]; then
  echo "web-deps: all ${#packages[@]} libraries are built in $prefix"
  exit 0
fi

# deb-src lines: the machine's deb sources with the type changed, in a file of our own.
src_list=/etc/apt/sources.list.d/stickduo-deb-src.sources
have_src() { grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; }
if ! have_src; then
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n '/^Types:/!{p;d}; s/^Types:.*\bdeb\b.*$/Types: deb-src/p' "$f" >> "$tmp"
    echo >> "$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$tmp.list"
  fi
  echo "web-deps: adding deb-src sources ($src_list)"
  "${sudo_cmd[@]}" cp "$tmp" "$src_list"
  [ -s "$tmp.list" ] && "${sudo_cmd[@]}" cp "$tmp.list" /etc/apt/sources.list.d/stickduo-deb-src.list
  rm -f "$tmp" "$tmp.list"
  "${sudo_cmd[@]}" apt-get update -q
fi

# Fetches and unpacks one source package (with Debian's patches) into src/NAME-VERSION.
fetch() {
  local p="$1"
  if ls -d "$src/$p"-*/ >/dev/null 2>&1; then return; fi
  local dl="$src/.download-$p"
  rm -rf "$dl" && mkdir -p "$dl"
  (cd "$dl" && apt-get source -q --download-only "$p" >/dev/null 2>&1 || apt-get source --download-only "$p")
  local dsc
  dsc="$(ls "$dl"/*.dsc | head -1)"
  local version
  version="$(sed -n 's/^Version: //p' "$dsc" | head -1)"
  version="${version#*:}"
  (cd "$dl" && dpkg-source --no-check -x "$(basename "$dsc")" "$src/$p-$version" >/dev/null)
  rm -rf "$dl"
}

dir_of() { ls -d "$src/$1"-*/ | head -1 | sed 's:/$::'; }

cmake_lib() {  # NAME [cmake options...]
  local p="$1"; shift
  local s; s="$(dir_of "$p")"
  local b="$build/$p"
  rm -rf "$b"
  emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log"; exit 1; }
  cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
}

build_zlib() {
  # Debian's zlib source lacks the Windows resource file its CMake script names; the
  # library is a handful of C files, compiled directly.
  local s; s="$(dir_of zlib)"
  local b="$build/zlib"
  rm -rf "$b" && mkdir -p "$b"
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $cflags -DHAVE_UNISTD_H -c "$s/$f.c" -o "$b/$f.o" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  done
  emar rcs "$b/libz.a" "$b"/*.o
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$b/libz.a" "$prefix/lib/"
  cp "$s/zlib.h" "$s/zconf.h" "$prefix/include/"
}

build_sqlite() {
  local s; s="$(dir_of sqlite3)"
  local b="$build/sqlite3"
  rm -rf "$b" && mkdir -p "$b"
  # The amalgamation (one sqlite3.c) is generated by the source tree's own tools, natively.
  (cd "$b" && "$s/configure" --disable-tcl >"$b.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$b.log" 2>&1) ||
    { tail -30 "$b.log"; exit 1; }
  # No threads in the browser; no WAL either: its shared-memory index needs mmap, which
  # the browser's file system does not share between tabs anyway.
  # shellcheck disable=SC2086
  emcc $cflags ${options[sqlite3]} \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  emar rcs "$b/libsqlite3.a" "$b/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$b/libsqlite3.a" "$prefix/lib/"
  cp "$b/sqlite3.h" "$s/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
}

for p in "${packages[@]}"; do
  fetch "$p"
  v="$(basename "$(dir_of "$p")")"
  if stamp_ok "$p" "$v"; then continue; fi
  echo "web-deps: building $v"
  # shellcheck disable=SC2086 # the options are words
  case "$p" in
    zlib) build_zlib ;;
    sqlite3) build_sqlite ;;
    *) cmake_lib "$p" ${options[$p]} ;;
  esac
  echo "$v $cflags ${options[$p]}" > "$prefix/stamps/$p"
done
echo "web-deps: built into $prefix"
