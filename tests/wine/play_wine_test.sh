#!/usr/bin/env bash
# ./play --wine in a session: the stand-in and its player on the session's display, the
# next game dealt by the game itself, the player started again after each win, and the
# run's summary as the desk would print it for the same log.
#   play_wine_test.sh SESSION_DIR SOURCE_DIR WINDOWS_DIR MERGE_RESULTS whole|ctrl-c GAME WORD...
# whole: passes when ./play --wine ends with exit code 0 after a line per game (1/N to
# N/N), the game closed after its last game, and the player ran at least once more than
# the wins before the last game (it ends after each win).
# ctrl-c: a Ctrl-C once the first game is over (SIGINT to ./play's process group, as a
# terminal sends it) must end ./play within a few seconds with exit code 130 and the
# summary so far.
# Either way the last two lines must be those merge_results prints for the game's log,
# and no program of the run may be left running.
set -uo pipefail
session=$1 source_dir=$2 windows_dir=$3 merge_results=$4 mode=$5 game=$6
words=("${@:7}")
. "$(dirname "$0")/game_test_lib.sh"
limit_s=90
out=$work/play.out

case "$game" in
mines) unit=games exes="minesweeper.exe lusmoor.exe" ;;
solitaire) unit=deals exes="solitaire.exe quorvin.exe" ;;
checkers) unit=games exes="checkers.exe dravelo.exe" ;;
*) fail "no game $game" ;;
esac
asked=$(printf '%s\n' "${words[@]}" | sed -n 's/^\(games\|deals\)=//p')

# Started without a function around it, so that $! is ./play itself (wine_session.sh
# ends in exec, and so does ./play); with job control, in a process group of its own
# that takes SIGINT as from a terminal.
set -m
PLAY_WINDOWS_PROGRAMS=$windows_dir "$session_script" run "$session" "$source_dir/play" --wine "$game" \
    "${words[@]}" "log=$log" >"$out" 2>&1 &
play_pid=$!
set +m
started=$(now_ms) interrupted_at=""
while alive "$play_pid"; do
    if [ "$mode" = ctrl-c ] && [ -z "$interrupted_at" ] && grep -q "^${unit%s} 1/" "$out"; then
        kill -INT -- "-$play_pid"
        interrupted_at=$(now_ms)
    fi
    if [ $(($(now_ms) - started)) -gt $((limit_s * 1000)) ] ||
        { [ -n "$interrupted_at" ] && [ $(($(now_ms) - interrupted_at)) -gt 10000 ]; }; then
        kill -TERM -- "-$play_pid"
        sleep 3
        sed 's/^/  /' "$out"
        fail "./play --wine ran too long (${interrupted_at:+over 10 s after Ctrl-C, }$limit_s s at most)"
    fi
    sleep 0.1
done
wait "$play_pid"
code=$?
sed 's/^/  /' "$out"
if [ "$mode" = ctrl-c ]; then
    [ "$code" -eq 130 ] || fail "./play --wine ended with exit code $code after Ctrl-C, not 130"
    grep -q "^wine: stopped (Ctrl-C)" "$out" || fail "no line for the stop"
    [ "$(log_lines)" -lt "$asked" ] || fail "every ${unit%s} was played before the Ctrl-C took"
else
    [ "$code" -eq 0 ] || fail "./play --wine ended with exit code $code"
    numbers=$(sed -n "s|^${unit%s} \([0-9]*\)/$asked: .*|\1|p" "$out" | tr '\n' ' ')
    [ "$numbers" = "$(seq -s ' ' 1 "$asked") " ] || fail "the ${unit%s} lines are numbered $numbers, not 1 to $asked"
    grep -q "^wine: the game closed its window after its last ${unit%s}; " "$out" || fail "no line for the game's close"
    runs=$(sed -n 's/.* ran \(once\|twice\|[0-9]* times\)$/\1/p' "$out" | sed 's/once/1/; s/twice/2/; s/ times//')
    wins_before_last=$(log_text | head -n $((asked - 1)) | grep -c '^won')
    [ "${runs:-0}" -gt "$wins_before_last" ] ||
        fail "the player ran ${runs:-0} times, with $wins_before_last wins before the last ${unit%s}"
fi

expected=$("$merge_results" "game=$game" "$log" | tail -n 2)
[ "$(tail -n 2 "$out")" = "$expected" ] || fail "the summary is not the desk's for this log:"$'\n'"$expected"

# The programs of the run, in this session's prefix.
left=""
for p in /proc/[0-9]*; do
    cmd=$(tr '\0' ' ' 2>/dev/null <"$p/cmdline") || continue
    for exe in $exes; do
        case "$cmd" in *"$exe"*) ;; *) continue ;; esac
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qx "WINEPREFIX=$session/prefix" && left+=" ${p#/proc/}"
    done
done
[ -z "$left" ] || fail "still running after ./play --wine ended:$left"
echo "play --wine $game ($mode): $(tail -n 1 "$out"), $(grep -o '[^ ]* ran [^;]*$' "$out"), $(($(now_ms) - started)) ms"
echo "PASS"
