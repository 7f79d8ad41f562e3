#!/usr/bin/env bash
# Checks in headless chromium the files a player moves by hand on the web build (music
# picked in, a selfie and the journal's CSV downloaded), in both languages: serves
# build-web/site on 127.0.0.1 (the port KW_WEB_PORT, else 8044) for the check's time, with
# the check's own scripts beside the page, and mp3 tones made with lame.
# Usage: media-check.sh [OUT-DIR] (screenshots; default build-web/media-check)
set -euo pipefail
source "$(dirname "$0")/site-for-check.sh" media
out="${1:-$root/build-web/media-check}"
port="${KW_WEB_PORT:-8044}"
mkdir -p "$out"
work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A tone of SECONDS (mono, 8 kHz, 16 bits) as the mp3 FILE.
tone() {  # SECONDS FILE
  # lame reads raw samples itself (-r); its warning about libsndfile does not apply to them.
  python3 -c "import math,struct,sys; sys.stdout.buffer.write(b''.join(struct.pack('<h', int(8000*math.sin(0.3*i))) for i in range(int(sys.argv[1])*8000)))" "$1" >"$work/tone.pcm"
  lame --quiet -r -s 8 -m m --bitwidth 16 --signed --little-endian -b 32 "$work/tone.pcm" "$2" 2>/dev/null
}
tone 35 "$work/Morning run.mp3"
tone 20 "$work/Short jingle.mp3"
mkdir -p "$work/Album/Disc 2"
tone 33 "$work/Album/First.mp3"
tone 31 "$work/Album/Disc 2/Evening run.mp3"
echo "Track list" >"$work/Album/notes.txt"

python3 "$root/scripts/web/serve.py" "$site" "$port" >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q serving "$work/serve.log" && break; sleep 0.1; done

status=0
for lang in en zh; do
  node --experimental-websocket "$root/scripts/web/media-check.js" "http://127.0.0.1:$port/" "$out" "$lang" \
    "$work/Morning run.mp3" "$work/Short jingle.mp3" "$work/Album" || status=1
done
exit "$status"
