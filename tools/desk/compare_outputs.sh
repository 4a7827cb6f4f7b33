#!/usr/bin/env bash
# Plays the same desk runs with two builds and compares all they leave behind, byte for
# byte: the result logs, the checkers game records, a picture of the screen at the end
# of every game and a replay of every game, and each run's result line and exit code.
#   tools/desk/compare_outputs.sh OLD_BUILD NEW_BUILD [WORK_DIR] [quick]
# Prints a line per run (same, or what differs) and ends with exit code 1 if any run
# differs. `quick` plays a tenth of the games. The runs' files stay in WORK_DIR (made
# if need be; a new folder under /tmp by default) only where they differ.
# Build the older commit in its own folder first, for instance:
#   git archive COMMIT | tar -x -C /tmp/old && cmake -S /tmp/old -B /tmp/old/build && cmake --build /tmp/old/build
set -euo pipefail

if [[ $# -lt 2 || $# -gt 4 ]]; then
  echo "usage: tools/desk/compare_outputs.sh OLD_BUILD NEW_BUILD [WORK_DIR] [quick]" >&2
  exit 2
fi
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=${3:-$(mktemp -d /tmp/compare-outputs.XXXXXX)}
share=1
[[ ${4:-} == quick ]] && share=10
mkdir -p "$work"

# name | player | its argument (empty: gliding, 0: at once) | the desk's settings, with
# the number of games last. Every run writes its log, pictures and replays.
runs=(
  "mines-beginner-glide|lusmoor||game=mines seed=1 games=20000"
  "mines-beginner-once|lusmoor|0|game=mines seed=1 games=20000"
  "mines-expert-glide|lusmoor||game=mines level=expert seed=3 games=1000"
  "mines-expert-once|lusmoor|0|game=mines level=expert seed=3 games=1000"
  "solitaire-glide|quorvin||game=solitaire seed=1 games=1000"
  "solitaire-once|quorvin|0|game=solitaire seed=1 games=1000"
  "checkers-glide|dravelo||game=checkers opponent=depth2 first=alternate seed=1 games=20"
  "checkers-once|dravelo|0|game=checkers opponent=depth2 first=alternate seed=1 games=20"
  # Every other depth, an odd pitch, the whole screen in the pictures and replays.
  "mines-depth8-once|lusmoor|0|game=mines screen-depth=8 screen-pitch=812 pictures-area=screen seed=5 games=300"
  "mines-depth15-glide|lusmoor||game=mines screen-depth=15 screen-pitch=1606 seed=6 games=300"
  "mines-depth16-once|lusmoor|0|game=mines level=intermediate screen-depth=16 seed=7 games=100"
  "mines-depth24-glide|lusmoor||game=mines screen-depth=24 screen-pitch=2403 replay-area=screen seed=8 games=300"
  "solitaire-depth8-glide|quorvin||game=solitaire screen-depth=8 width=700 seed=2 games=100"
  "solitaire-depth16-once|quorvin|0|game=solitaire screen-depth=16 screen-pitch=1610 seed=3 games=100"
  "solitaire-depth24-glide|quorvin||game=solitaire screen-depth=24 pictures-area=screen seed=4 games=100"
  "checkers-depth15-once|dravelo|0|game=checkers screen-depth=15 colour=red seed=2 games=4"
  "checkers-depth24-glide|dravelo||game=checkers screen-depth=24 screen-pitch=2405 seed=3 games=4"
)

# One run of one build in its own folder: the files, the result line and the exit code.
play() {
  local build=$1 dir=$2 player=$3 argument=$4 words=$5
  mkdir -p "$dir"
  local extra=""
  [[ $player == dravelo ]] && extra="pdn=games.pdn"
  (
    cd "$dir"
    set +e
    DESK="$words log=results.log pictures=pictures replay=replays $extra" \
      "$build/apps/$player" $argument >stdout.txt 2>stderr.txt
    echo "exit $?" >exit.txt
    grep '^result:' stdout.txt >>exit.txt
  )
}

# What differs between the two folders of a run: nothing, or a short list.
differences() {
  local a=$1 b=$2 out=""
  for f in exit.txt results.log games.pdn; do
    [[ -e $a/$f || -e $b/$f ]] || continue
    cmp -s "$a/$f" "$b/$f" || out+=" $f"
  done
  for d in pictures replays; do
    local n
    n=$(diff -rq "$a/$d" "$b/$d" 2>&1 | wc -l)
    [[ $n -eq 0 ]] || out+=" $d($n files)"
  done
  echo "$out"
}

status=0
printf '%-26s %7s %s\n' "run" "games" "outcome"
for run in "${runs[@]}"; do
  IFS='|' read -r name player argument words <<<"$run"
  games=${words##*games=}
  words="${words% games=*} games=$(((games + share - 1) / share))"
  rm -rf "${work:?}/$name"
  play "$old" "$work/$name/old" "$player" "$argument" "$words" &
  play "$new" "$work/$name/new" "$player" "$argument" "$words" &
  wait
  found=$(differences "$work/$name/old" "$work/$name/new")
  if [[ -z $found ]]; then
    pictures=$(find "$work/$name/new/pictures" -type f | wc -l)
    replays=$(find "$work/$name/new/replays" -type f | wc -l)
    printf '%-26s %7s same (%s pictures, %s replays)\n' "$name" "${words##*games=}" "$pictures" "$replays"
    rm -rf "${work:?}/$name"
  else
    printf '%-26s %7s DIFFERENT:%s (kept in %s)\n' "$name" "${words##*games=}" "$found" "$work/$name"
    status=1
  fi
done
exit $status
