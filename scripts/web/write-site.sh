#!/usr/bin/env bash
# Writes the page beside the program emcc linked into BUILD/site: the page's own files, the
# scripted-play files and the benchmarks' scripts (for ?script=NAME), the whole font and the
# home-screen icons drawn from the game's icon, then stamps the site with its files' hashes for
# the service worker (stamp-site.py).
# Usage: write-site.sh ROOT BUILD
set -euo pipefail
root="$1"
site="$2/site"
cp "$root/scripts/web/site/"* "$site/"
mkdir -p "$site/scripts"
cp "$root/tests/scripts/"*.kws "$root/bench/"*.kws "$site/scripts/"
# The whole font, which the page fetches after the first screen (that one draws from a cut of it).
mkdir -p "$site/fonts"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$site/fonts/"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$root/packaging/kettlewick.svg" -o "$site/icon-$size.png"
done
python3 "$root/scripts/web/stamp-site.py" "$site"
