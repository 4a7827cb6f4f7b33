#!/usr/bin/env bash
# Games per second of every scene with two builds side by side, in one run on one core:
#   tools/desk/compare_speed.sh OLD_BUILD NEW_BUILD [ROUNDS] [CORE]
# Each figure is taken from both builds in turn, ROUNDS times (default 5), on processor
# CORE (default: wherever the system puts it); the median and the best of each are shown
# with the ratio new/old of the medians (above 1: the new build is faster). On a shared
# machine the best of several rounds is the steadier figure.
set -euo pipefail

if [[ $# -lt 2 || $# -gt 4 ]]; then
  echo "usage: tools/desk/compare_speed.sh OLD_BUILD NEW_BUILD [ROUNDS] [CORE]" >&2
  exit 2
fi
old=$1
new=$2
rounds=${3:-5}
pin=()
[[ -n ${4:-} ]] && pin=(taskset -c "$4")

# label | scene_benchmark's settings. Our Minesweeper at seed 1 has two won boards with a
# mine walled in by mines (each keeps Lusmoor clicking for two seconds of desk time);
# the first 5000 games of seed 9 have none.
figures=(
  "solitaire, 300 deals|game=solitaire games=300"
  "mines beginner, seed 1|game=mines games=5000 seed=1"
  "mines beginner, seed 9 (no walled-in mine)|game=mines games=5000 seed=9"
  "mines expert, 1000 games|game=mines level=expert games=1000 seed=3"
  "checkers against depth 2, 4 games|game=checkers opponent=depth2 games=4"
)

# Games per second of one run of the scene's own player, gliding and at once: the
# benchmark's own figure, or for slow scenes (a figure under 100, printed without
# decimals) games over seconds. Columns: scene, player, mode, games, seconds, games/s.
measure() {
  local build=$1 words=$2
  # shellcheck disable=SC2086
  "${pin[@]}" "$build/tools/desk/scene_benchmark" $words 2>/dev/null |
    awk 'function rate() { return $6 >= 100 ? $6 : $4 / $5 }
         $2 == "lusmoor" || $2 == "quorvin" || $2 == "dravelo" {
           if ($3 == "glide") g = rate(); else if ($3 == "at-once") a = rate()
         }
         END {print g, a}'
}

stats() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)], v[NR]}'; }

printf '%-44s %-8s %9s %9s %9s %9s %8s\n' "scene" "mode" "old med" "old best" "new med" "new best" "new/old"
for figure in "${figures[@]}"; do
  IFS='|' read -r label words <<<"$figure"
  og=() oa=() ng=() na=()
  for ((i = 0; i < rounds; ++i)); do
    read -r g a < <(measure "$old" "$words")
    og+=("$g") oa+=("$a")
    read -r g a < <(measure "$new" "$words")
    ng+=("$g") na+=("$a")
  done
  for mode in glide at-once; do
    if [[ $mode == glide ]]; then
      read -r om ob < <(printf '%s\n' "${og[@]}" | stats)
      read -r nm nb < <(printf '%s\n' "${ng[@]}" | stats)
    else
      read -r om ob < <(printf '%s\n' "${oa[@]}" | stats)
      read -r nm nb < <(printf '%s\n' "${na[@]}" | stats)
    fi
    awk -v l="$label" -v m="$mode" -v om="$om" -v ob="$ob" -v nm="$nm" -v nb="$nb" \
      'BEGIN {printf "%-44s %-8s %9.1f %9.1f %9.1f %9.1f %7.2fx\n", l, m, om, ob, nm, nb, nm / om}'
  done
done
