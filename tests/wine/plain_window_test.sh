#!/usr/bin/env bash
# Another program's window with a game's title under Wine: plain, a few rectangles at
# most, taking no input. The player must end by itself within a few seconds (clicks or
# drags that change nothing for two seconds end it), with exit code 0, and leave that
# window alone.
#   plain_window_test.sh SESSION_DIR WINE_USER_EXE PLAYER_EXE TITLE WIDTH HEIGHT COLOUR [RECT...] [-- ARG...]
# A RECT is X,Y,W,H,COLOUR in outer-window pixels, as wine_user plain takes them; the
# words after -- are the player's command line.
set -uo pipefail
session=$1 user_exe=$2 player_exe=$3 title=$4 width=$5 height=$6 colour=$7
shift 7
rects=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do rects+=("$1"); shift; done
[ $# -gt 0 ] && shift
player_args=("$@")
. "$(dirname "$0")/game_test_lib.sh"
log="" # no result log here

limit_s=20 # two seconds of input that changes nothing, at the emulator's pace

# Started without a function around them, so that $! is the Windows program itself.
"$session_script" run "$session" wine "$user_exe" plain "$title" "$width" "$height" "$colour" "${rects[@]}" 120000 &
game_pid=$!
run wine "$user_exe" window "$title" 30000 >/dev/null || fail "the window \"$title\" did not appear"

"$session_script" run "$session" wine "$player_exe" "${player_args[@]}" &
player_pid=$!
started=$(now_ms)
while alive "$player_pid"; do
    [ $(($(now_ms) - started)) -le $((limit_s * 1000)) ] || fail "the player still runs after ${limit_s} s"
    sleep 0.05
done
wait "$player_pid"
code=$?
player_pid=""
[ "$code" -eq 0 ] || fail "the player ended with exit code $code"
alive "$game_pid" || fail "the window's program ended before the player"
echo "the player ended by itself $(($(now_ms) - started)) ms after it started, the window \"$title\" left open"
echo "PASS"
