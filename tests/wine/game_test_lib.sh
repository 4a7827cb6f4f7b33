# What every Wine test of a player against a stand-in game shares; sourced after the
# test has set `session`. Gives: run (a program in the session), a work folder and the
# result log path in it, the game's and the player's PIDs killed at exit, fail (with the
# log shown), now_ms, alive, and the log's lines without CR (an .exe may write CRLF)
# and without empty lines.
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
