#!/usr/bin/env bash
# Writes the README's pictures: each script of docs/shots/ played in a window,
# in English (channel "overseas") and Chinese (channel "hw"), its last frame
# saved as docs/NAME-en.png and docs/NAME-zh.png. Without a display it draws on
# SDL's offscreen video driver.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target kettlewick
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"; fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in docs/shots/*.kws; do
  name=$(basename "$script" .kws)
  for language in en:overseas zh:hw; do
    shot="docs/$name-${language%%:*}.png"
    build/kettlewick --script "$script" --channel "${language#*:}" --data-dir "$data/$name" --fresh-data \
      --window 1280x720 --frames 1 --screenshot "$shot" >/dev/null
    echo "screenshots: $shot"
  done
done
