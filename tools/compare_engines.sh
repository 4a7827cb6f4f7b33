#!/usr/bin/env bash
# Measures the engines of two builds side by side, in one run on one machine:
#   tools/compare_engines.sh OLD_BUILD NEW_BUILD [ROUNDS]
# Each figure is taken from both builds in turn, ROUNDS times (default 3), and the
# median of each is shown with the ratio new/old (above 1: the new build is faster).
# Build the older commit in its own folder first, for instance:
#   git worktree add /tmp/old COMMIT && cmake -S /tmp/old -B /tmp/old/build && cmake --build /tmp/old/build
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: tools/compare_engines.sh OLD_BUILD NEW_BUILD [ROUNDS]" >&2
  exit 2
fi
old=$1
new=$2
rounds=${3:-3}

# One figure of one build: perft leaves/s, bench nodes/s, the median move in ms,
# a benchmark's time per call in ns.
measure() {
  local build=$1 what=$2
  case $what in
    perft) "$build/tools/checkers/checkers_perft" 12 | awk '/^leaves\/s:/ {print $2}' ;;
    bench) "$build/tools/checkers/checkers_bench" | awk '/^nodes\/s:/ {print $2}' ;;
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

printf '%-44s %14s %14s %8s\n' "figure" "old" "new" "new/old"
row() {
  local label=$1 what=$2 faster=$3
  local o=() n=()
  for ((i = 0; i < rounds; ++i)); do
    o+=("$(measure "$old" "$what")")
    n+=("$(measure "$new" "$what")")
  done
  local om nm
  om=$(printf '%s\n' "${o[@]}" | median)
  nm=$(printf '%s\n' "${n[@]}" | median)
  # For times the ratio is old/new, so that above 1 always means faster.
  awk -v l="$label" -v o="$om" -v n="$nm" -v f="$faster" \
    'BEGIN {r = (f == "rate") ? n / o : o / n; printf "%-44s %14.6g %14.6g %7.2fx\n", l, o, n, r}'
}

printf '%-44s %14s %14s\n' "bench signature (nodes)" "$(measure "$old" signature)" "$(measure "$new" signature)"
row "checkers perft 12, leaves/s" perft rate
row "checkers bench, nodes/s" bench rate
row "checkers 12-turn move from the opening, ms" median time
row "Lusmoor ReadBoard + ChooseCell, expert, ns" mines time
row "Quorvin ChooseUnvisitedMove, ns" solitaire time
