#!/usr/bin/env bash
# Quorvin under Wine tells the user from Wine's late reports of its own placements.
#   quorvin_user_wine_test.sh SESSION_DIR SOLITAIRE_EXE QUORVIN_EXE WINE_USER_EXE [GLIDE]
# A low-level mouse hook runs meanwhile (with one, Wine reports placements later still).
# Quorvin plays the stand-in Solitaire for PLAY_S seconds and must not end, but after a
# deal it won (it is then started again); then the X pointer is moved from outside Wine
# (xdotool) as a hand moves a mouse: 40 pixels at a time, every 10 ms, for 100 ms. Quorvin must end within LIMIT_MS of the first move,
# with exit code 0. Prints how long it took.
# (Wine keeps only the latest of the pointer's motions that queue up, and Quorvin
# gliding places the cursor every millisecond: a single jump of the pointer can be
# gone before anything reports it, as a real mouse's stream of motions is not.)
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 user_exe=$4
player_args=("${@:5}")
. "$(dirname "$0")/game_test_lib.sh"
play_s=20
# Quorvin sees the move within a pass or two (40-60 ms seen); the rest is the process's end
# under Wine, which took up to 220 ms with the whole Wine suite running beside it.
limit_ms=500

command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps.sh all)"
hook_pid=""
stop_hook() { [ -n "$hook_pid" ] && kill "$hook_pid" 2>/dev/null; }
trap 'stop_hook; cleanup' EXIT

# Wine sees the whole Linux file system as drive Z:; a failure shows the game's results.
"$session_script" run "$session" wine "$game_exe" seed=3 "log=Z:${log//\//\\}" close-delay-ms=500 &
game_pid=$!
run wine "$user_exe" window Solitaire 30000 >/dev/null || fail "the game window did not appear"
"$session_script" run "$session" wine "$user_exe" hook "$work/hook.log" Solitaire 600000 >/dev/null &
hook_pid=$!
sleep 1

start_player() {
    "$session_script" run "$session" wine "$player_exe" "${player_args[@]}" &
    player_pid=$!
}
# Quorvin ends by itself after a deal it won, which a slower or faster course of play can
# bring within the play time: then it is started again on the next deal, as a user would.
# Any other end has no reason it tells; its last inputs and the game's results show what
# it was doing.
ended_alone() {
    local after=$(($(now_ms) - started)) code
    wait "$player_pid"
    code=$?
    if [ "$code" -eq 0 ] && [ "$(log_lines)" -gt "$lines_before" ] && log_text | tail -n 1 | grep -q '^won'; then
        echo "Quorvin won a deal and ended after $after ms; started again"
        lines_before=$(log_lines)
        start_player
        return
    fi
    echo "Quorvin's exit code: $code; its last inputs, as the hook saw them:"
    tail -n 12 "$work/hook.log" | sed 's/^/  /'
    fail "Quorvin ended after $after ms with the mouse left alone"
}
lines_before=0
start_player
started=$(now_ms)
while [ $(($(now_ms) - started)) -lt $((play_s * 1000)) ]; do
    alive "$player_pid" || ended_alone
    sleep 0.1
done
presses=$(grep -c '^down' "$work/hook.log")
[ "$presses" -gt 10 ] || fail "Quorvin pressed the button only $presses times in ${play_s} s"

moved=$(now_ms)
(for _ in $(seq 10); do
    DISPLAY=":$(cat "$session/display")" xdotool mousemove_relative -- 40 0
    sleep 0.01
done) &
mover=$!
while alive "$player_pid" && [ $(($(now_ms) - moved)) -lt 5000 ]; do sleep 0.005; done
took=$(($(now_ms) - moved))
wait "$mover"
alive "$player_pid" && fail "Quorvin still runs 5 s after the user moved the mouse"
wait "$player_pid"
code=$?
player_pid=""
[ "$code" -eq 0 ] || fail "Quorvin ended with exit code $code"
echo "Quorvin played ${play_s} s ($presses presses, $(log_lines) deals finished) with a mouse hook running, and ended ${took} ms after the user moved the mouse"
[ "$took" -le "$limit_ms" ] || fail "Quorvin took ${took} ms to end, more than ${limit_ms}"
echo "PASS"
