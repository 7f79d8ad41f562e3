#!/usr/bin/env bash
# Plays every scripted-play file (tests/scripts/*.kws, and host-none/ with --host none) with
# the web build's headless program under node, as the desktop suite plays them with the
# desktop program, and says which pass; then that a failing one reports as on the desktop. Needs build-web/ (bash scripts/web.sh --build).
# Usage: web-scripts.sh [BUILD-WEB-DIR]; a script's output stays in BUILD-WEB-DIR/script-runs/.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"
program="$build/kettlewick-node.js"
if [ ! -f "$program" ]; then
  echo "web-scripts: no $program (bash scripts/web.sh --build makes it)" >&2
  exit 2
fi
runs="$build/script-runs"
rm -rf "$runs" && mkdir -p "$runs"
passed=0
failed=0
play() {  # NAME SCRIPT [OPTIONS...]
  local name="$1" script="$2"
  shift 2
  # Node's own fetch would take the .wasm's path for an address.
  if env -u XDG_DATA_HOME node --no-experimental-fetch "$program" --headless "$@" --script "$script" \
    --data-dir "$runs/$name-data" --fresh-data >"$runs/$name.out" 2>&1; then
    passed=$((passed + 1))
    echo "pass $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name: $(grep -m1 '"ok":false' "$runs/$name.out" || tail -n 1 "$runs/$name.out")"
  fi
}
for script in "$root"/tests/scripts/*.kws; do
  play "$(basename "$script" .kws)" "$script"
done
for script in "$root"/tests/scripts/host-none/*.kws; do
  play "host-none.$(basename "$script" .kws)" "$script" --host none
done
# A failed expect is reported as on the desktop: its JSON line, and exit status 1.
report="$(printf 'launch\nexpect-state scene MainMenu\n' | env -u XDG_DATA_HOME node --no-experimental-fetch "$program" \
  --headless --script - --data-dir "$runs/failing-data" --fresh-data 2>/dev/null)"
status=$?
if [ "$status" -eq 1 ] && [ "$report" = '{"line":2,"expect":"expect-state","args":["scene","MainMenu"],"ok":false,"seen":"health"}' ]; then
  passed=$((passed + 1))
  echo "pass a failing script's report"
else
  failed=$((failed + 1))
  echo "FAIL a failing script's report: exit $status, $report"
fi
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
