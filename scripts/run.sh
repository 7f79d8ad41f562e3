#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game
# (see `build/kettlewick --help`). Without a display it runs on SDL's offscreen
# video driver, for ten seconds unless --frames is given, and saves the last frame.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cache=build/CMakeCache.txt
if [ -f "$cache" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache"; then rm -rf build; fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target kettlewick

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run: no display found; running on SDL's offscreen video driver (nothing is shown)"
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  case " $* " in
    *" --frames "*|*" --headless "*) ;;
    *) args+=(--frames 600 --screenshot kettlewick-offscreen.png)
       echo "run: playing 600 frames, the last one saved as kettlewick-offscreen.png" ;;
  esac
fi
exec build/kettlewick "${args[@]}"
