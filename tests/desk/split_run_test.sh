#!/usr/bin/env bash
# A run split over jobs plays every game once, merges the jobs into one summary, and
# repeats exactly from its seed.
set -euo pipefail
player=$1
run() { DESK="game=mines games=45 seed=4 jobs=4" "$player" | tail -1; }
first=$(run)
second=$(run)
echo "$first"
echo "$second"
grep -Eq '^result: 45 games, [0-9]+ won, [0-9]+ lost$' <<<"$first"
[ "$first" = "$second" ]
