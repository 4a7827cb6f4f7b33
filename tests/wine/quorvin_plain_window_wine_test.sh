#!/usr/bin/env bash
# Quorvin under Wine before a window titled "Solitaire" that answers nothing: a plain
# felt-green window, which reads as a table of face-down cards. Quorvin tries its
# moves, deals anew a few times, and ends as its new deals change nothing.
#   quorvin_plain_window_wine_test.sh SESSION_DIR QUORVIN_EXE WINE_USER_EXE [GLIDE]
# A low-level mouse hook counts the presses. Passes when Quorvin ends by itself within
# LIMIT_S with exit code 0, having pressed the button at most MOST_PRESSES times.
set -uo pipefail
session=$1 player_exe=$2 user_exe=$3
player_args=("${@:4}")
. "$(dirname "$0")/game_test_lib.sh"
limit_s=20
most_presses=30 # seven face-down cards to try, a few times over, and the new deals

hook_pid=""
stop_hook() { [ -n "$hook_pid" ] && kill "$hook_pid" 2>/dev/null; }
trap 'stop_hook; cleanup' EXIT

"$session_script" run "$session" wine "$user_exe" cover Solitaire 008000 40 30 600 460 120000 >/dev/null &
game_pid=$!
run wine "$user_exe" window Solitaire 30000 >/dev/null || fail "the plain window did not appear"
"$session_script" run "$session" wine "$user_exe" hook "$work/hook.log" Solitaire 120000 >/dev/null &
hook_pid=$!
sleep 1

started=$(now_ms)
"$session_script" run "$session" wine "$player_exe" "${player_args[@]}" &
player_pid=$!
while alive "$player_pid" && [ $(($(now_ms) - started)) -lt $((limit_s * 1000)) ]; do sleep 0.05; done
took=$(($(now_ms) - started))
presses=$(grep -c '^down' "$work/hook.log")
alive "$player_pid" && fail "Quorvin still runs after ${limit_s} s, with $presses presses"
wait "$player_pid"
code=$?
player_pid=""
[ "$code" -eq 0 ] || fail "Quorvin ended with exit code $code"
echo "Quorvin ended by itself after ${took} ms, with $presses presses"
[ "$presses" -le "$most_presses" ] || fail "$presses presses, more than $most_presses"
echo "PASS"
