#!/usr/bin/env bash
# Writes the page beside the program emcc linked into BUILD/site: the page's own files and
# the scripted-play files (for ?script=NAME).
# Usage: write-site.sh ROOT BUILD
set -euo pipefail
root="$1"
site="$2/site"
cp "$root/scripts/web/site/"* "$site/"
mkdir -p "$site/scripts"
cp "$root/tests/scripts/"*.kws "$site/scripts/"
