#!/usr/bin/env bash
# Quorvin acting at once under Wine plays the stand-in Solitaire as it plays it on the
# desk: the same moves, deal by deal.
#   quorvin_like_desk_wine_test.sh SESSION_DIR SOLITAIRE_EXE QUORVIN_EXE WINE_USER_EXE DESK_QUORVIN RUNS
# DESK_QUORVIN is the Linux Quorvin, which plays the deals on the desk first: its result
# log is the reference. Then RUNS times under Wine: the game with the same seed and
# deals, Quorvin acting at once. A run plays like the desk when every deal took the same
# number of moves. Passes when all but one run at most do.
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 user_exe=$4 desk_player=$5 runs=$6
. "$(dirname "$0")/game_test_lib.sh"
seed=3 deals=3

moves_of() { tr -d '\r' <"$1" | grep . | sed 's/.*moves=\([0-9]*\).*/\1/' | tr '\n' ' '; }

DESK="game=solitaire seed=$seed deals=$deals log=$work/desk.log" "$desk_player" 0 >/dev/null ||
    fail "the desk run failed"
expected=$(moves_of "$work/desk.log")
echo "on the desk, moves per deal: $expected"

alike=0
for i in $(seq "$runs"); do
    log=$work/results$i.log
    "$session_script" run "$session" wine "$game_exe" "seed=$seed" "deals=$deals" "log=Z:${log//\//\\}" \
        close-delay-ms=500 &
    game_pid=$!
    run wine "$user_exe" window Solitaire 30000 >/dev/null || fail "the game window did not appear"
    started=$(now_ms)
    "$session_script" run "$session" wine "$player_exe" 0 &
    player_pid=$!
    # Quorvin ends when the game closes after its last deal (or after a win).
    while alive "$player_pid" && [ $(($(now_ms) - started)) -lt 240000 ]; do sleep 0.1; done
    alive "$player_pid" && fail "run $i: Quorvin still plays after 240 s"
    wait "$player_pid"
    player_pid=""
    for _ in $(seq 100); do alive "$game_pid" || break; sleep 0.05; done
    alive "$game_pid" && fail "run $i: the game did not close after $deals deals"
    wait "$game_pid"
    game_pid=""
    got=$(moves_of "$log")
    if [ "$got" = "$expected" ]; then
        alike=$((alike + 1))
        echo "run $i: like the desk ($(($(now_ms) - started)) ms)"
    else
        echo "run $i: moves per deal $got ($(($(now_ms) - started)) ms)"
    fi
done
echo "quorvin at once: $alike of $runs runs played every deal move for move as on the desk"
[ "$alike" -ge $((runs - 1)) ] || fail "only $alike of $runs runs played like the desk"
echo "PASS"
