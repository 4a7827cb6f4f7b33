# What every Wine test of a player against a stand-in game shares; sourced after the
# test has set `session`. Gives: run (a program in the session), a work folder and the
# result log path in it, the game's and the player's PIDs killed at exit, fail (with the
# log shown), now_ms, alive, the log's lines without CR (an .exe may write CRLF) and
# without empty lines, and game_closed_after.
here=$(dirname "${BASH_SOURCE[0]}")
session_script=$here/wine_session.sh
run() { "$session_script" run "$session" "$@"; }

work=$(mktemp -d)
log=$work/results.log
game_pid="" player_pid=""
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    if [ -n "$log" ] && [ -s "$log" ]; then echo "result log:"; sed 's/^/  /' "$log"; fi
    exit 1
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
alive() { kill -0 "$1" 2>/dev/null; }
log_text() { if [ -f "$log" ]; then tr -d '\r' <"$log" | grep .; fi; }
log_lines() { log_text | grep -c .; }

# After the player ended: true when the game has ended, or when it is closing by itself
# after its last game (GAMES result lines, the last one matching the case PATTERN: an
# end the player does not end on by itself), and then ends within a few seconds. The
# player rightly ends as soon as the game window goes, and on a loaded machine the
# game's process may take a while longer.
game_closed_after() {
    local games=$1 pattern=$2
    alive "$game_pid" || return 0
    [ "$(log_lines)" -ge "$games" ] || return 1
    case "$(log_text | tail -n 1)" in $pattern) ;; *) return 1 ;; esac
    for _ in $(seq 100); do alive "$game_pid" || return 0; sleep 0.05; done
    fail "the game did not end within 5 s of its last game"
}
