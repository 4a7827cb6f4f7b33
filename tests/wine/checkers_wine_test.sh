#!/usr/bin/env bash
# Dravelo against the stand-in Internet Checkers under Wine, checked through the game's
# result log.
#   checkers_wine_test.sh SESSION_DIR CHECKERS_EXE DRAVELO_EXE WINE_USER_EXE SEED
#
# One short game against the random opponent, Dravelo with the light pieces and the
# first move. Dravelo never ends by itself: the game closes its window after the game,
# and Dravelo must then end within a few seconds with exit code 0. The log must hold one
# line, won or drawn (a random opponent does not beat a twelve-turn search), and the
# game must end with exit code 0.
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 user_exe=$4 seed=$5
. "$(dirname "$0")/game_test_lib.sh"

game_limit_s=120 # the whole game
close_limit_s=5  # Dravelo's end after the game window closed


# Started without a function around them, so that $! is the Windows program itself
# (wine_session.sh ends in exec). Wine sees the whole Linux file system as drive Z:.
"$session_script" run "$session" wine "$game_exe" opponent=random colour=light first=player "seed=$seed" games=1 \
    "log=Z:${log//\//\\}" close-delay-ms=500 &
game_pid=$!
run wine "$user_exe" window "Internet Checkers" 30000 || fail "the game window did not appear"

"$session_script" run "$session" wine "$player_exe" &
player_pid=$!
started=$(now_ms) closed_at=""
while alive "$player_pid"; do
    if [ -z "$closed_at" ] && ! alive "$game_pid"; then closed_at=$(now_ms); fi
    if [ -n "$closed_at" ] && [ $(($(now_ms) - closed_at)) -gt $((close_limit_s * 1000)) ]; then
        fail "Dravelo still runs ${close_limit_s} s after the game window closed"
    fi
    [ $(($(now_ms) - started)) -le $((game_limit_s * 1000)) ] || fail "the game took longer than ${game_limit_s} s"
    sleep 0.05
done
wait "$player_pid"
code=$?
player_pid=""
[ -n "$closed_at" ] || ! game_closed_after 1 '*' || closed_at=$(now_ms)
[ -n "$closed_at" ] || fail "Dravelo ended while the game was open"
[ "$code" -eq 0 ] || fail "Dravelo ended with exit code $code"
wait "$game_pid"
code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"

[ "$(log_text | grep -c .)" -eq 1 ] || fail "$(log_text | grep -c .) result lines, expected 1"
line=$(log_text)
case "$line" in
won\ * | drawn\ *) ;;
*) fail "the game ended \"$line\"" ;;
esac
echo "checkers: $line; Dravelo played it in $((closed_at - started)) ms of wall time" \
    "and ended $(($(now_ms) - closed_at)) ms after the game window closed"
echo "PASS"
