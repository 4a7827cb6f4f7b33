#!/usr/bin/env bash
# Quorvin against the stand-in Solitaire under Wine, checked through the game's result
# log.
#   solitaire_wine_test.sh SESSION_DIR SOLITAIRE_EXE QUORVIN_EXE WINE_USER_EXE SEED DEALS [GLIDE]
# GLIDE is Quorvin's glide argument; none means its default (gliding).
#
# The game closes by itself after DEALS finished deals. Quorvin deals anew by itself
# when it has no move left (F2 without gliding, the game's menu while gliding) and ends
# by itself after a won deal; the user then presses F2 and starts it again. When the
# game closes after an abandoned last deal, Quorvin is running and must end.
#
# Passes when the log has DEALS lines, each "won ..." or "abandoned ...", with at least
# one move in each and the seed and deal that play it again (deals 1 to DEALS), every run of Quorvin ended with exit code 0 (and only after a win
# while the game was open), and the game ended with exit code 0. Prints the wall time
# per deal.
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 user_exe=$4 seed=$5 deals=$6
player_args=("${@:7}")
. "$(dirname "$0")/game_test_lib.sh"

run_limit_s=200 # one run of Quorvin: every deal up to its next win, gliding
close_limit_s=5 # Quorvin's end after the game window closed

# The run's deal was won: a line more than when it began, and that line a win.
won_now() {
    [ "$(log_lines)" -gt "$lines_before" ] || return 1
    case "$(log_text | tail -n 1)" in won*) return 0 ;; *) return 1 ;; esac
}

# Started without a function around it, so that $! is the Windows program itself
# (wine_session.sh ends in exec). Wine sees the whole Linux file system as drive Z:.
"$session_script" run "$session" wine "$game_exe" "seed=$seed" "deals=$deals" "log=Z:${log//\//\\}" \
    close-delay-ms=500 &
game_pid=$!
run wine "$user_exe" window Solitaire 30000 || fail "the game window did not appear"
started=$(now_ms)

runs=0 closed_at=""
while :; do
    runs=$((runs + 1))
    [ "$runs" -le $((deals + 1)) ] || fail "Quorvin was started $runs times for $deals deals"
    "$session_script" run "$session" wine "$player_exe" "${player_args[@]}" &
    player_pid=$!
    run_started=$(now_ms) lines_before=$(log_lines)
    while alive "$player_pid"; do
        if [ -z "$closed_at" ] && ! alive "$game_pid"; then closed_at=$(now_ms); fi
        if [ -n "$closed_at" ] && [ $(($(now_ms) - closed_at)) -gt $((close_limit_s * 1000)) ]; then
            fail "Quorvin still runs ${close_limit_s} s after the game window closed"
        fi
        if [ $(($(now_ms) - run_started)) -gt $((run_limit_s * 1000)) ]; then
            fail "Quorvin's run $runs took longer than ${run_limit_s} s ($(log_lines) deals finished)"
        fi
        sleep 0.05
    done
    wait "$player_pid"
    code=$?
    player_pid=""
    [ "$code" -eq 0 ] || fail "Quorvin's run $runs ended with exit code $code"
    echo "run $runs: exit code 0 after $(($(now_ms) - run_started)) ms, $(log_lines) deals finished"
    if [ -z "$closed_at" ] && game_closed_after "$deals" 'abandoned*'; then closed_at=$(now_ms); fi
    [ -z "$closed_at" ] || break
    # Quorvin ends as soon as its winning gesture has gone out, so the game may log the
    # win a moment later.
    for _ in $(seq 60); do won_now && break; sleep 0.05; done
    won_now || fail "Quorvin's run $runs ended while the game was open, without a win"
    [ "$(log_lines)" -lt "$deals" ] || break # the game closes by itself
    run wine "$user_exe" key Solitaire 113 5000 >/dev/null || fail "could not press F2 in the game"
done
elapsed_ms=$(($(now_ms) - started))

for _ in $(seq 100); do alive "$game_pid" || break; sleep 0.05; done
alive "$game_pid" && fail "the game did not close after $deals deals"
wait "$game_pid"
code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"

[ "$(log_lines)" -eq "$deals" ] || fail "$(log_lines) result lines, expected $deals"
bad=$(log_text | grep -Ecv "^(won|abandoned) moves=[1-9][0-9]* time=[0-9]+ seed=$seed deal=[0-9]+\$")
[ "$bad" -eq 0 ] || fail "$bad result lines are not a won or abandoned deal with moves, seed and deal"
numbers=$(log_text | sed 's/.* deal=//' | tr '\n' ' ')
[ "$numbers" = "$(seq -s ' ' 1 "$deals") " ] || fail "the deals are numbered $numbers, not 1 to $deals"
won=$(log_text | grep -c '^won')
moves=$(log_text | sed 's/.*moves=\([0-9]*\).*/\1/' | awk '{ s += $1 } END { print s + 0 }')
echo "solitaire: deals=$deals won=$won moves=$moves runs=$runs wall=${elapsed_ms} ms" \
    "($((elapsed_ms / deals)) ms per deal, $((moves / deals)) moves per deal)"
echo "PASS"
