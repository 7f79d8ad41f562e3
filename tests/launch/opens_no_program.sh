#!/usr/bin/env bash
# The game in a window, under a script and under the monkey, with a stand-in
# xdg-open first on the PATH: the web links are asked for (the log says
# "Open URL") and no program is started.
set -euo pipefail
game=$1 script=$2 work=$3 monkeySteps=$4
rm -rf "$work"
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >> "%s/launched"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

"$game" --script "$script" --frames 1 --data-dir "$work/script-data" --fresh-data 2> "$work/script.log" >/dev/null
"$game" --monkey 1 --steps "$monkeySteps" --frames 1 --data-dir "$work/monkey-data" --fresh-data 2> "$work/monkey.log" >/dev/null
sleep 1  # a program started would have written by now
for run in script monkey; do
  asked=$(grep -c '^Open URL ' "$work/$run.log" || true)
  echo "$run: $asked web addresses asked for"
  [ "$asked" -gt 0 ]
done
if [ -e "$work/launched" ]; then
  echo "a program was started for:"; cat "$work/launched"
  exit 1
fi
