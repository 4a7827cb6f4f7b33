#!/usr/bin/env bash
# A player under Wine waiting for a game that is not there takes almost no processor:
# its passes pause while the game window is missing. Measured over a few seconds of
# waiting, for the player's process and for Wine's server, which serves every call.
#   idle_cpu_test.sh SESSION_DIR PLAYER_EXE WINE_USER_EXE "OWN WINDOW TITLE" [ARGUMENT...]
set -uo pipefail
session=$1 player=$2 user=$3 title=$4
arguments=("${@:5}")
here=$(dirname "$0")
run() { "$here/wine_session.sh" run "$session" "$@"; }
limit_percent=20 # of one core; a player that never pauses takes about 100
measure_s=3

"$here/wine_session.sh" run "$session" wine "$player" "${arguments[@]}" &
pid=$!
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit 1; }

# Processor time of a process so far, in clock ticks (user and system).
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
prefix=$(cat "$session/display" >/dev/null && echo "$session/prefix")
server_pid() {
    for p in /proc/[0-9]*; do
        case "$(cat "$p/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
        tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && { echo "${p#/proc/}"; return; }
    done
}

run wine "$user" minimized "$title" 20000 >/dev/null || fail "no minimized window \"$title\""
sleep 1
server=$(server_pid)
hz=$(getconf CLK_TCK)
player_before=$(ticks "$pid") server_before=$( [ -n "$server" ] && ticks "$server" || echo 0)
sleep "$measure_s"
player_after=$(ticks "$pid") server_after=$( [ -n "$server" ] && ticks "$server" || echo 0)
kill -0 "$pid" 2>/dev/null || fail "the player ended while it waited"
player_percent=$(( (player_after - player_before) * 100 / (hz * measure_s) ))
server_percent=$(( (server_after - server_before) * 100 / (hz * measure_s) ))
echo "waiting ${measure_s} s for its game: the player took ${player_percent}% of a core, Wine's server ${server_percent}%"

run wine "$user" type "$title" q 5000 >/dev/null || fail "could not type into \"$title\""
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the player did not end after a character was typed"
wait "$pid"
[ "$player_percent" -le "$limit_percent" ] || fail "the player spins while it waits (${player_percent}% of a core)"
[ "$server_percent" -le "$limit_percent" ] || fail "Wine's server spins for the player (${server_percent}% of a core)"
echo "PASS: \"$title\" waits without spinning"
