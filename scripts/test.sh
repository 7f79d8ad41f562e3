#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice: in build/
# as it ships, and in build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer,
# so that a memory fault or undefined behaviour fails the run. A warning in the
# project's own code fails the build. Then the web build: built into build-web/, its
# scripted-play files played under node and its browser tests run (tests/web).
#
# The tests leave cores idle (programs that wait on a child, a file or a timer), so
# while build/'s tests run, the fuzz and sanitizer trees are built beside them at
# the lowest priority: they take only what the tests leave. When the tests end,
# that build is stopped and taken up again at the normal priority, where it stood
# (on a shared machine, the lowest priority would leave it the cores no one wants).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

# A build folder configured for another checkout (a copied or moved tree), or
# with another compiler than $CXX, cannot be reused.
drop_foreign_cache() {
  local cache="$1/CMakeCache.txt"
  [ -f "$cache" ] || return 0
  grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache" || { rm -rf "$1"; return 0; }
  [ -z "${CXX:-}" ] || grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$CXX")\$" "$cache" || rm -rf "$1"
}

# build DIR [cmake options...]: configures and builds every target.
build() {
  local dir=$1; shift
  drop_foreign_cache "$dir"
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja -DKW_WERROR=ON -DKW_UNITY_BUILD=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() {
  echo "== $1: tests"
  ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

# The fuzz targets need clang's libFuzzer: only they are built there.
have_clang() { command -v clang++ >/dev/null; }
build_fuzz() {
  drop_foreign_cache build-fuzz
  echo "== build-fuzz: configure and build the fuzz targets"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKW_WERROR=ON >/dev/null
  cmake --build build-fuzz -j "$jobs" --target kw_fuzz_targets
}

# Test programs run under the sanitizers when they are built too (to list their tests).
under_sanitizers() { ASAN_OPTIONS=detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1 "$@"; }
# The benchmarks are built in build/ only: nothing runs them under the sanitizers.
# Clang, where there is one: its sanitizers check the same, and it compiles the
# tree in half the time.
build_asan() {
  if have_clang; then local -x CC=clang CXX=clang++; fi
  under_sanitizers build build-asan -DKW_SANITIZE=ON -DKW_BENCHMARKS=OFF
}

build build

build_later() {
  if have_clang; then build_fuzz; fi
  build_asan
}

# The head start, in a process group of its own, to stop it whole; its output
# is dropped, as the build taken up again says what it does and what fails.
ahead_pid=
trap '[ -z "$ahead_pid" ] || kill -- "-$ahead_pid" 2>/dev/null || true' EXIT
set -m
(
  renice -n 19 -p "$BASHPID" >/dev/null
  build_later
) >/dev/null 2>&1 &
ahead_pid=$!
set +m

run_tests build

kill -- "-$ahead_pid" 2>/dev/null || true
wait "$ahead_pid" 2>/dev/null || true
ahead_pid=
build_later

if have_clang; then
  echo "== build-fuzz: the fuzz targets, each for a bounded time, side by side"
  ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
else
  echo "== no clang: the fuzz targets are skipped"
fi

under_sanitizers run_tests build-asan

# Last, as it needs the most that the others do not (emscripten, its libraries, chromium):
# scripts/web.sh installs them. A failed web test fails the command like any other.
echo "== build-web: the WebAssembly build"
KW_WEB_JOBS="$jobs" bash scripts/web.sh --build
echo "== build-web: the scripted-play files under node, and the browser tests"
(cd tests/web && node --test --test-concurrency=1)
