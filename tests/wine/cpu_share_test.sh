#!/usr/bin/env bash
# A player under Wine that has no game to play takes almost no processor: while its game
# is not there, or cannot be read, its passes pause instead of spinning.
#   cpu_share_test.sh SESSION_DIR WHAT PLAYER_EXE WINE_USER_EXE "OWN WINDOW TITLE" GAME_TITLE [GAME_EXE] [ARGUMENT...]
# WHAT is "missing" (no game window at all; GAME_EXE is "-"), "minimized" (GAME_EXE is
# started and minimized) or "plain" (a plain grey window of GAME_TITLE that no player can
# read; GAME_EXE is "-"). The player's share of a core, and that of Wine's server, which
# serves every call, are measured over a few seconds.
set -uo pipefail
session=$1 what=$2 player=$3 user=$4 title=$5 game_title=$6 game_exe=${7:--}
arguments=("${@:8}")
here=$(dirname "$0")
run() { "$here/wine_session.sh" run "$session" "$@"; }
limit_percent=20 # of one core; a player that spins takes about 100
measure_s=3

game_pid="" pid=""
fail() {
    echo "FAIL: $*"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    wait 2>/dev/null
    exit 1
}
case "$what" in
missing) ;;
plain)
    "$here/wine_session.sh" run "$session" wine "$user" cover "$game_title" c0c0c0 40 30 600 460 60000 >/dev/null &
    game_pid=$!
    ;;
minimized)
    "$here/wine_session.sh" run "$session" wine "$game_exe" &
    game_pid=$!
    ;;
*) echo "cpu_share_test.sh: WHAT is missing, minimized or plain, not $what"; exit 2 ;;
esac
if [ "$what" != missing ]; then
    run wine "$user" window "$game_title" 30000 >/dev/null || fail "no window \"$game_title\""
fi
if [ "$what" = minimized ]; then
    run wine "$user" minimize "$game_title" 5000 >/dev/null || fail "could not minimize it"
fi

"$here/wine_session.sh" run "$session" wine "$player" "${arguments[@]}" &
pid=$!

# Processor time of a process so far, in clock ticks (user and system).
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
prefix=$session/prefix
server_pid() {
    for p in /proc/[0-9]*; do
        case "$(cat "$p/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
        tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && { echo "${p#/proc/}"; return; }
    done
}

run wine "$user" minimized "$title" 20000 >/dev/null || fail "no minimized window \"$title\""
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the player ended before the measure"
server=$(server_pid)
hz=$(getconf CLK_TCK)
player_before=$(ticks "$pid") server_before=$([ -n "$server" ] && ticks "$server" || echo 0)
sleep "$measure_s"
player_after=$(ticks "$pid") server_after=$([ -n "$server" ] && ticks "$server" || echo 0)
kill -0 "$pid" 2>/dev/null || fail "the player ended while its game could not be read"
player_percent=$(((player_after - player_before) * 100 / (hz * measure_s)))
server_percent=$(((server_after - server_before) * 100 / (hz * measure_s)))
echo "its game $what: the player took ${player_percent}% of a core, Wine's server ${server_percent}%"

run wine "$user" type "$title" q 5000 >/dev/null || fail "could not type into \"$title\""
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the player did not end after a character was typed"
wait "$pid"
pid=""
if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
fi
[ "$player_percent" -le "$limit_percent" ] || fail "the player spins (${player_percent}% of a core)"
[ "$server_percent" -le "$limit_percent" ] || fail "Wine's server spins for the player (${server_percent}% of a core)"
echo "PASS"
