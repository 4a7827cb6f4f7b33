#!/usr/bin/env bash
# A player under Wine with no game present: its minimized window appears, a character
# typed into it ends the player, and the exit code is 0.
#   player_window_test.sh SESSION_DIR PLAYER_EXE WINE_USER_EXE "OWN WINDOW TITLE"
set -uo pipefail
session=$1 player=$2 user=$3 title=$4
here=$(dirname "$0")
run() { "$here/wine_session.sh" run "$session" "$@"; }

run wine "$player" &
pid=$!
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit 1; }

run wine "$user" minimized "$title" 20000 || fail "no minimized window \"$title\""
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the player ended before anything was typed"
run wine "$user" type "$title" q 5000 || fail "could not type into \"$title\""
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the player did not end after a character was typed"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "PASS: \"$title\" appeared minimized, ended on a typed character with exit code 0"
