#!/usr/bin/env bash
# Plays level 1 to its win, then finds that set through --export-journal:
# one complete squat set of level 1 at or above its target of 30, with the
# countdown's 60 active seconds, the assumed 70 kg and its estimate, tapped.
set -euo pipefail
game=$1 script=$2 data=$3

"$game" --headless --script "$script" --data-dir "$data" --fresh-data >/dev/null
csv=$("$game" --export-journal - --data-dir "$data")
echo "$csv"
[ "$(echo "$csv" | head -1)" = "started_at,local_date,level,exercise,target,reps,verdict,active_seconds,taps,weight_kg,kcal,played" ]
[ "$(echo "$csv" | wc -l)" -eq 2 ]
echo "$csv" | tail -1 | awk -F, '
  $3 == 1 && $4 == "squat" && $5 == 30 && $6 >= 30 && $7 == "complete" && $8 == "60.0" && $9 > 0 && $10 == 70 && $11 == 6 && $12 == "tapped" \
    { found = 1 }
  END { exit !found }'
