#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: quiet when all is there.
# --web adds what the WebAssembly build needs (scripts/web.sh): the compiler, the tools that
# unpack and build the libraries' Debian sources, the browser its checks run in, and the
# browser tests' npm packages (tests/web, at the versions its lock file pins).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libmpg123-dev
  libepoxy-dev libglm-dev libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  libpng-dev libturbojpeg0-dev
  nlohmann-json3-dev libfmt-dev
  libsqlite3-dev sqlite3
  lame clang libclang-rt-14-dev ccache
  dpkg-dev desktop-file-utils appstream lintian
  xvfb xauth
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten nodejs dpkg-dev xz-utils bzip2 tcl make gzip python3 fonts-wqy-microhei
    chromium fonttools librsvg2-bin)
  # A node from elsewhere (NodeSource's) carries its own npm and refuses Debian's.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' packages, installed again only when the lock file changes.
if [ "${1:-}" = "--web" ]; then
  tests="$root/tests/web"
  if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"; then
    echo "setup: npm ci in tests/web"
    (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"
  fi
fi
