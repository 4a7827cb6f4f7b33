#!/usr/bin/env bash
# A run split over jobs plays every game once, merges the jobs into one summary, and
# repeats exactly from its seed; its jobs run one by one (job=K) and merged by
# merge_results give the same result. Arguments: lusmoor, merge_results.
set -euo pipefail
player=$1 merge=$2
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
run() { DESK="game=mines games=45 seed=4 jobs=4 $*" "$player" | tail -1; }
first=$(run)
second=$(run log="$here/whole.log")
echo "$first"
echo "$second"
grep -Eq '^result: 45 games, [0-9]+ won, [0-9]+ lost$' <<<"$first"
[ "$first" = "$second" ]
for k in 0 1 2 3; do run job=$k log="$here/apart.log" >/dev/null; done
merged=$("$merge" game=mines "$here"/apart.log.* | tail -1)
echo "$merged"
[ "$merged" = "$first" ]
cmp <(cat "$here"/whole.log.*) <(cat "$here"/apart.log.*)
