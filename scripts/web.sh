#!/usr/bin/env bash
# The WebAssembly build. `bash scripts/web.sh --build` installs what it needs, builds the
# libraries once into a cache keyed by their versions, builds the game into build-web/ and
# writes the page into build-web/site/; without --build it then serves the site on 127.0.0.1.
# KW_WEB_CACHE moves the library cache (default ~/.cache/kettlewick-web), KW_WEB_PORT the port.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="$root/scripts/web"
source "$web/versions.sh"
serve=1
[ "${1:-}" = "--build" ] && serve=0
jobs="${KW_WEB_JOBS:-6}"

bash "$root/scripts/setup.sh" --web
installed="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
if [ "$installed" != "$KW_WEB_EMSCRIPTEN" ]; then
  echo "web: emscripten $KW_WEB_EMSCRIPTEN is needed, $installed is installed" >&2
  exit 1
fi

# The key: the pinned sources, the compiler and the recipe that builds them.
key="$(cat "$web/versions.sh" "$web/build-libs.sh" | sha256sum | cut -c1-16)"
cache="${KW_WEB_CACHE:-$HOME/.cache/kettlewick-web}"
prefix="$cache/$key"
mkdir -p "$prefix"

# Debian's emscripten cache is frozen; a copy of it lets emcc build the system libraries
# a link asks for that it does not hold.
if [ ! -e "$cache/emscripten-cache/.copied" ]; then
  rm -rf "$cache/emscripten-cache"
  cp -r /usr/share/emscripten/cache "$cache/emscripten-cache"
  touch "$cache/emscripten-cache/.copied"
fi
# Written aside and renamed into place: another build on this machine may be reading it.
cat >"$cache/emscripten.config.$$" <<CONFIG
exec(open('/usr/share/emscripten/.emscripten').read())
FROZEN_CACHE = False
CACHE = '$cache/emscripten-cache'
CONFIG
mv -f "$cache/emscripten.config.$$" "$cache/emscripten.config"
export EM_CONFIG="$cache/emscripten.config"
# emcc's optimising links load acorn, which Debian keeps here.
export NODE_PATH=/usr/share/nodejs

start=$SECONDS
bash "$web/fetch-sources.sh" "$prefix/sources" 2> >(grep -v '\.asc  404\|Failed to fetch some' >&2)
bash "$web/build-libs.sh" "$prefix/sources" "$prefix" "$jobs"
echo "web: libraries ready in $((SECONDS - start)) s ($prefix)"

start=$SECONDS
mkdir -p "$root/build-web"
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKW_WEB_PREFIX="$prefix" -DKW_WERROR=ON >"$root/build-web/configure.log" 2>&1 ||
  { cat "$root/build-web/configure.log" >&2; exit 1; }
cmake --build "$root/build-web" -j "$jobs"
bash "$web/write-site.sh" "$root" "$root/build-web"
echo "web: game built in $((SECONDS - start)) s: $root/build-web/site"

[ "$serve" -eq 1 ] || exit 0
exec python3 "$web/serve.py" "$root/build-web/site" "${KW_WEB_PORT:-8031}"
