#!/usr/bin/env bash
# Measures the engines of two builds side by side, in one run on one machine:
#   tools/compare_engines.sh OLD_BUILD NEW_BUILD [ROUNDS]
# First it checks that the two checkers engines give the same outputs (the bench's
# moves and nodes, the perft counts, the search record test, the moves of Dravelo's
# games on the desk), then it takes each figure from both builds in turn, ROUNDS times
# (default 3), and shows the median of each with the ratio (above 1: the new build is
# faster). PLAY_GAMES (default 30) sets the games of the checkers play benchmark.
# Build the older commit in its own folder first, for instance:
#   git worktree add /tmp/old COMMIT && cmake -S /tmp/old -B /tmp/old/build && cmake --build /tmp/old/build
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: tools/compare_engines.sh OLD_BUILD NEW_BUILD [ROUNDS]" >&2
  exit 2
fi
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
rounds=${3:-3}
games=${PLAY_GAMES:-30}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# --- Same outputs -------------------------------------------------------------------

# What a build's checkers engine answers, without its times: the bench's moves and
# nodes, the perft counts to depth 11, the search record test's verdict, the digest of
# the positions Dravelo's moves left in the play benchmark.
outputs() {
  local build=$1 what=$2
  case $what in
    bench) "$build/tools/checkers/checkers_bench" | sed -E 's/ +[0-9.]+ s$//' | grep -v -E '^(time|nodes/s):' ;;
    perft) "$build/tools/checkers/checkers_perft" 11 | grep -v -E '^(time|leaves/s):' ;;
    record)
      (cd "$scratch" && "$build/tests/checkers/checkers_tests" --gtest_filter='CheckersSearchRecord.*' --gtest_brief=1 |
        grep -E '^\[  (PASSED|FAILED)' | sed -E 's/ \([0-9]+ ms( total)?\)//') ;;
    play)
      if [[ -x "$build/tools/checkers/checkers_play_benchmark" ]]; then
        "$build/tools/checkers/checkers_play_benchmark" "$games" depth2 1 | grep -E '^(games|moves):'
      else
        echo "(no play benchmark in this build)"
      fi ;;
  esac
}

same() {
  local label=$1 what=$2
  if [[ $what == record && ! ( -x "$old/tests/checkers/checkers_tests" && -x "$new/tests/checkers/checkers_tests" ) ]]; then
    printf '%-44s not in both builds\n' "$label"
    return
  fi
  outputs "$old" "$what" >"$scratch/old.$what"
  outputs "$new" "$what" >"$scratch/new.$what"
  # A play benchmark older than its digest is compared on the games' results alone.
  if [[ $what == play ]] && ! grep -q '^moves:' "$scratch/old.$what" && grep -q '^moves:' "$scratch/new.$what"; then
    sed -i '/^moves:/d' "$scratch/new.$what"
    label="$label (results: no digest in old)"
  fi
  if cmp -s "$scratch/old.$what" "$scratch/new.$what"; then
    printf '%-44s same: %s\n' "$label" "$(tail -n 1 "$scratch/new.$what")"
  else
    printf '%-44s DIFFERENT\n' "$label"
    diff "$scratch/old.$what" "$scratch/new.$what" | head -n 10 || true
  fi
}

same "checkers bench, moves and nodes" bench
same "checkers perft counts to depth 11" perft
same "checkers search record test" record
same "Dravelo's games against depth2, moves" play
echo

# --- Figures ------------------------------------------------------------------------

# One figure of one build: perft leaves/s, bench nodes/s and seconds, the median move
# in ms, a benchmark's time per call in ns.
measure() {
  local build=$1 what=$2
  case $what in
    perft) "$build/tools/checkers/checkers_perft" 12 | awk '/^leaves\/s:/ {print $2}' ;;
    bench) "$build/tools/checkers/checkers_bench" | awk '/^nodes\/s:/ {print $2}' ;;
    benchtime) "$build/tools/checkers/checkers_bench" | awk '/^time:/ {print $2}' ;;
    signature) "$build/tools/checkers/checkers_bench" | awk '/^nodes:/ {print $2}' ;;
    median) "$build/tools/checkers/checkers_bench" median 21 | awk '/^median:/ {print $2 * 1000}' ;;
    mines)
      "$build/tools/mines/mines_benchmark" --benchmark_filter='BM_ReadAndChooseExpert$' --benchmark_format=csv \
        2>/dev/null | awk -F, '/BM_ReadAndChooseExpert/ {print $3}' ;;
    solitaire)
      "$build/tools/solitaire/solitaire_benchmark" --benchmark_filter='BM_ChooseUnvisitedMove$' \
        --benchmark_format=csv 2>/dev/null | awk -F, '/BM_ChooseUnvisitedMove/ {print $3}' ;;
  esac
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# For times the ratio is old/new, so that above 1 always means faster.
ratio_row() {
  local label=$1 om=$2 nm=$3 faster=$4
  if [[ -z $om || -z $nm ]]; then
    printf '%-44s %14s %14s\n' "$label" "${om:-n/a}" "${nm:-n/a}"
    return
  fi
  awk -v l="$label" -v o="$om" -v n="$nm" -v f="$faster" \
    'BEGIN {r = (f == "rate") ? n / o : o / n; printf "%-44s %14.6g %14.6g %7.2fx\n", l, o, n, r}'
}

printf '%-44s %14s %14s %8s\n' "figure" "old" "new" "new/old"
row() {
  local label=$1 what=$2 faster=$3
  local o=() n=()
  for ((i = 0; i < rounds; ++i)); do
    o+=("$(measure "$old" "$what" 2>/dev/null || true)")
    n+=("$(measure "$new" "$what" 2>/dev/null || true)")
  done
  ratio_row "$label" "$(printf '%s\n' "${o[@]}" | median)" "$(printf '%s\n' "${n[@]}" | median)" "$faster"
}

# The searched moves of Dravelo's games on the desk: median, 90th percentile and
# slowest move in ms, each the median over the rounds.
play_rows() {
  local build side
  for ((i = 0; i < rounds; ++i)); do
    for side in old new; do
      build=$old
      [[ $side == new ]] && build=$new
      "$build/tools/checkers/checkers_play_benchmark" "$games" depth2 1 |
        awk '/^searched moves:/ {print $8, $10, $12}' >>"$scratch/play.$side"
    done
  done
  local column label
  for column in 1 2 3; do
    label=$(echo "median p90 slowest" | cut -d' ' -f$column)
    ratio_row "Dravelo vs depth2, $label searched move, ms" \
      "$(cut -d' ' -f$column "$scratch/play.old" | median)" "$(cut -d' ' -f$column "$scratch/play.new" | median)" time
  done
}

printf '%-44s %14s %14s\n' "bench signature (nodes)" "$(measure "$old" signature)" "$(measure "$new" signature)"
row "checkers perft 12, leaves/s" perft rate
row "checkers bench, nodes/s" bench rate
row "checkers bench, s" benchtime time
row "checkers 12-turn move from the opening, ms" median time
if [[ -x "$old/tools/checkers/checkers_play_benchmark" && -x "$new/tools/checkers/checkers_play_benchmark" ]]; then
  play_rows
fi
row "Lusmoor ReadBoard + ChooseCell, expert, ns" mines time
row "Quorvin ChooseUnvisitedMove, ns" solitaire time
