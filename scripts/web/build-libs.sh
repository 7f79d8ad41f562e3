#!/usr/bin/env bash
# Builds the web build's libraries from the fetched Debian sources into PREFIX, threaded
# (-pthread) and static, each library once: a library whose stamp is there is skipped.
# Usage: build-libs.sh SOURCES PREFIX JOBS
set -euo pipefail
src="$1"
prefix="$2"
jobs="$3"
work="$prefix/.build"
mkdir -p "$prefix/lib" "$prefix/include" "$work"
flags="-O2 -pthread"
export CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="-pthread"

# The toolchain's find root is its own sysroot; the prefix joins it so that each library
# finds the ones built before it.
cmake_build() {  # NAME SOURCE-DIR CMAKE-OPTIONS...
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1
}

once() {  # NAME FUNCTION: runs it unless the library is built; says how long it took
  local name="$1"
  [ -e "$prefix/.built-$name" ] && return 0
  local start=$SECONDS
  if ! "$2"; then
    echo "web: building $name failed; see $work/$name.*.log" >&2
    return 1
  fi
  touch "$prefix/.built-$name"
  echo "web: built $name in $((SECONDS - start)) s"
}

# Its CMake file does not take Debian's tarball; the sources are few.
build_zlib() {
  local out="$work/zlib"
  mkdir -p "$out"
  local objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $flags -DZ_HAVE_UNISTD_H -c "$src/src-zlib/$c.c" -o "$out/$c.o"
    objects+=("$out/$c.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/src-zlib/zlib.h" "$src/src-zlib/zconf.h" "$prefix/include/"
}

zlib_options=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

build_png() {
  cmake_build png "$src/src-libpng1.6" "${zlib_options[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF
}

# Its size checks misread emcc's answers; wasm32's sizes are given.
build_jpeg() {
  cmake_build jpeg "$src/src-libjpeg-turbo" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}

build_freetype() {
  cmake_build freetype "$src/src-freetype" "${zlib_options[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_fmt() {
  cmake_build fmt "$src/src-fmtlib" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}

# The amalgamation is made natively from the source tree (it needs tclsh), then compiled.
build_sqlite() {
  local out="$work/sqlite"
  mkdir -p "$out"
  (cd "$out" && "$src/src-sqlite3/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1)
  emcc $flags -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}

build_mpg123() {
  local out="$work/mpg123"
  # Timestamps kept, or make would run automake again.
  rm -rf "$out" && cp -a "$src/src-mpg123" "$out"
  (cd "$out" && emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" --disable-shared \
      --enable-static --with-cpu=generic_fpu --disable-components --enable-libmpg123 >configure.log 2>&1 &&
    emmake make -j "$jobs" >make.log 2>&1 && make install >install.log 2>&1)
}

build_sdl2() {
  cmake_build sdl2 "$src/src-libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}

build_sdl2_ttf() {
  cmake_build sdl2_ttf "$src/src-libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}

build_sdl2_mixer() {
  cmake_build sdl2_mixer "$src/src-libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=ON -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3_MPG123_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_OGG=OFF \
    -DMPG123_LIBRARY="$prefix/lib/libmpg123.a" -DMPG123_INCLUDE_DIR="$prefix/include"
}

# SDL2's configure checks take the longest: its chain runs beside the others.
(once sdl2 build_sdl2) &
sdl=$!
once zlib build_zlib
once png build_png
once jpeg build_jpeg
once freetype build_freetype
once fmt build_fmt
once sqlite build_sqlite
once mpg123 build_mpg123
wait "$sdl"
once sdl2_ttf build_sdl2_ttf
once sdl2_mixer build_sdl2_mixer
