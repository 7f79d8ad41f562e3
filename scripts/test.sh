#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice: in build/
# as it ships, and in build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer,
# so that a memory fault or undefined behaviour fails the run. A warning in the
# project's own code fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

# A build folder configured for another checkout (a copied or moved tree) cannot be reused.
drop_foreign_cache() {
  local cache="$1/CMakeCache.txt"
  [ -f "$cache" ] || return 0
  grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache" || rm -rf "$1"
}

run_suite() {
  local dir=$1; shift
  drop_foreign_cache "$dir"
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja -DKW_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $dir: tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build

# The fuzz targets need clang's libFuzzer: only they are built there.
if command -v clang++ >/dev/null; then
  drop_foreign_cache build-fuzz
  echo "== build-fuzz: the fuzz targets, each for a bounded time"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKW_WERROR=ON >/dev/null
  cmake --build build-fuzz -j "$jobs" --target kw_fuzz_targets
  ctest --test-dir build-fuzz -R '^fuzz\.' --output-on-failure
else
  echo "== no clang: the fuzz targets are skipped"
fi

ASAN_OPTIONS=detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DKW_SANITIZE=ON

