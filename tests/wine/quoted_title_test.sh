#!/usr/bin/env bash
# A quoted title on Wine's command line: Wine hands `wine lusmoor.exe '"Minesweeper"' 0`
# to the program as \"Minesweeper\", a title no window has, so Lusmoor waits and plays
# nothing; through launch.exe, which passes its words on unchanged, the title arrives as
# typed and Lusmoor plays the game to its end.
#   quoted_title_test.sh SESSION_DIR MINESWEEPER_EXE LUSMOOR_EXE LAUNCH_EXE WINE_USER_EXE
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 launch_exe=$4 user_exe=$5
here=$(dirname "$0")
run() { "$here/wine_session.sh" run "$session" "$@"; }
work=$(mktemp -d)
game_pid="" player_pid=""
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
log=$work/results.log
lines() { if [ -f "$log" ]; then tr -d '\r' <"$log" | grep -c .; else echo 0; fi; }

"$here/wine_session.sh" run "$session" wine "$game_exe" seed=5 games=1 "log=Z:${log//\//\\}" close-delay-ms=500 &
game_pid=$!
run wine "$user_exe" window Minesweeper 20000 >/dev/null || fail "the game's window did not appear"

# Straight from Wine's command line: the title arrives escaped, and nothing is played.
"$here/wine_session.sh" run "$session" wine "$player_exe" '"Minesweeper"' 0 &
player_pid=$!
run wine "$user_exe" minimized "Lusmoor (Alt-Tab to quit)" 20000 >/dev/null || fail "Lusmoor's window did not appear"
sleep 2
[ "$(lines)" -eq 0 ] || fail "Lusmoor played with the escaped title"
run wine "$user_exe" type "Lusmoor (Alt-Tab to quit)" q 5000 >/dev/null
wait "$player_pid"
player_pid=""
echo "straight from Wine's command line the quoted title did not arrive: nothing was played"

# Through the launcher: the game is played to its end and closes.
"$here/wine_session.sh" run "$session" wine "$launch_exe" "$player_exe" '"Minesweeper"' 0 &
player_pid=$!
for _ in $(seq 600); do [ "$(lines)" -ge 1 ] && break; sleep 0.1; done
[ "$(lines)" -ge 1 ] || fail "through launch.exe Lusmoor did not play the game"
for _ in $(seq 100); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player_pid" 2>/dev/null && fail "Lusmoor did not end after the game"
wait "$player_pid"
code=$?
player_pid=""
[ "$code" -eq 0 ] || fail "launch.exe ended with exit code $code"
echo "PASS: through launch.exe the quoted title arrived and the game was played ($(tr -d '\r' <"$log" | head -1))"
