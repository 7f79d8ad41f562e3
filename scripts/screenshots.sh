#!/usr/bin/env bash
# Writes the README's pictures: each script of docs/shots/ played in a window,
# in English (channel "overseas") and Chinese (channel "hw"), its last frame
# saved as docs/NAME-en.png and docs/NAME-zh.png (or its own screenshot lines'
# pictures, each with the language added to its name). Without a display it draws on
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
root=$PWD
for script in docs/shots/*.kws; do
  name=$(basename "$script" .kws)
  for language in en:overseas zh:hw; do
    lang=${language%%:*}
    # A script with screenshot lines of its own names its pictures (shop-1.png
    # becomes docs/shop-1-en.png); any other gives its last frame as NAME-en.png.
    last=()
    grep -q '^screenshot ' "$script" || last=(--screenshot "$root/docs/$name-$lang.png")
    shots="$data/$name-$lang-shots"
    mkdir -p "$shots"
    (cd "$shots" && "$root/build/kettlewick" --script "$root/$script" --channel "${language#*:}" \
      --data-dir "$data/$name" --fresh-data --window 1280x720 --frames 1 "${last[@]}" >/dev/null)
    for shot in "$shots"/*.png; do
      [ -e "$shot" ] && mv "$shot" "docs/$(basename "$shot" .png)-$lang.png"
    done
    echo "screenshots: $script in $lang"
  done
done
