#!/usr/bin/env bash
# The browser's motion check: serves build-web/site on 127.0.0.1 (the port KW_WEB_PORT,
# else 8046) for the check's time, with the check's own script beside the page, and has
# motion-check.js win level 1 in headless chromium from the squats of a recording set as
# the phone's sensor readings; the won level's screenshot goes to OUT.png.
# Usage: motion-check.sh [OUT.png] (default build-web/motion-check.png)
set -euo pipefail
source "$(dirname "$0")/site-for-check.sh" motion
out="${1:-$root/build-web/motion-check.png}"
port="${KW_WEB_PORT:-8046}"
python3 "$root/scripts/web/serve.py" "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done

node --experimental-websocket "$root/scripts/web/motion-check.js" \
  "http://127.0.0.1:$port/?script=motion_level1&data=fresh" "$root/tests/motion/traces/squats_fast.csv" "$out"
