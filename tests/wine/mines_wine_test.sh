#!/usr/bin/env bash
# Lusmoor against the stand-in mine game under Wine, checked through the game's result
# log.
#   mines_wine_test.sh SESSION_DIR MINESWEEPER_EXE LUSMOOR_EXE WINE_USER_EXE SEED GAMES [GLIDE]
# GLIDE is Lusmoor's glide argument; none means its default (gliding).
#
# The game closes by itself after a given number of finished games. Lusmoor ends by
# itself after a win; the user then presses F2 (a fresh board: Lusmoor must not see
# the won one) and starts it again. After a loss Lusmoor starts the next game itself,
# so when the game closes after a lost last game, Lusmoor is running and must end.
#
# 1. GAMES beginner games from SEED: GAMES log lines, each "won ..." or "lost ...", at
#    least one won, and every run of Lusmoor ends with exit code 0.
# 2. Two games on a board crowded with mines, which Lusmoor all but surely loses: the
#    game closes while Lusmoor plays, and Lusmoor must end within a few seconds with
#    exit code 0. (The beginner series may well end on a win, and which game it ends
#    on can change with the timing of the screen reads.)
# The game itself must end with exit code 0 each time.
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 user_exe=$4 seed=$5 games=$6
player_args=("${@:7}")
. "$(dirname "$0")/game_test_lib.sh"

run_limit_s=120 # one run of Lusmoor: a whole game at most, gliding
close_limit_s=5 # Lusmoor's end after the game window closed


# Plays one series: starts the game with the given settings, then Lusmoor as often as
# needed until the game has closed. Sets runs (Lusmoor's runs) and close_ms (how long
# Lusmoor ran on after the window closed; empty if it had ended before).
play() {
    local count=$1 settings=("${@:2}")
    log=$work/results$((++series)).log
    # Started without a function around them, so that $! is the Windows program itself
    # (wine_session.sh ends in exec) and stopping it by its id stops the program.
    # Wine sees the whole Linux file system as drive Z:.
    "$session_script" run "$session" wine "$game_exe" "${settings[@]}" "games=$count" \
        "log=Z:${log//\//\\}" close-delay-ms=500 &
    game_pid=$!
    local started
    started=$(now_ms)
    run wine "$user_exe" window Minesweeper 30000 || fail "the game window did not appear"
    echo "game window shown after $(($(now_ms) - started)) ms"

    runs=0 close_ms=""
    local run_started closed_at code lines_before restarted=0
    while :; do
        runs=$((runs + 1))
        [ "$runs" -le $((count + 1)) ] || fail "Lusmoor was started $runs times for $count games"
        lines_before=$(log_lines)
        "$session_script" run "$session" wine "$player_exe" "${player_args[@]}" &
        player_pid=$!
        run_started=$(now_ms) closed_at=""
        while alive "$player_pid"; do
            if [ -z "$closed_at" ] && ! alive "$game_pid"; then closed_at=$(now_ms); fi
            if [ -n "$closed_at" ] && [ $(($(now_ms) - closed_at)) -gt $((close_limit_s * 1000)) ]; then
                fail "Lusmoor still runs ${close_limit_s} s after the game window closed"
            fi
            if [ $(($(now_ms) - run_started)) -gt $((run_limit_s * 1000)) ]; then
                fail "Lusmoor's run $runs took longer than ${run_limit_s} s"
            fi
            sleep 0.05
        done
        wait "$player_pid"
        code=$?
        player_pid=""
        # On a loaded machine a run has once ended with exit code 1 at its very start (the
        # code of a player whose window class could not be registered) while the game was
        # open: it never played. Such a run is started again, once a series, and said so.
        if [ "$code" -eq 1 ] && [ "$restarted" -eq 0 ] && [ -z "$closed_at" ] && alive "$game_pid" &&
            [ $(($(now_ms) - run_started)) -lt 3000 ] && [ "$(log_lines)" -eq "$lines_before" ]; then
            echo "run $runs: Lusmoor ended at once with exit code 1, before playing; started again"
            restarted=1 runs=$((runs - 1))
            continue
        fi
        [ "$code" -eq 0 ] || fail "Lusmoor's run $runs ended with exit code $code"
        echo "run $runs: exit code 0 after $(($(now_ms) - run_started)) ms, $(log_lines) games finished"
        if [ -z "$closed_at" ] && game_closed_after "$count" 'lost*'; then closed_at=$(now_ms); fi

        if [ -n "$closed_at" ]; then
            # The game closed while Lusmoor ran: after a lost last game, or on its way
            # home after a won one.
            close_ms=$(($(now_ms) - closed_at))
            break
        fi
        case "$(log_text | tail -n 1)" in
        won*) ;;
        *) fail "Lusmoor's run $runs ended while the game was open, without a win" ;;
        esac
        # Lusmoor won the last game: the game closes by itself.
        [ "$(log_lines)" -lt "$count" ] || break
        run wine "$user_exe" key Minesweeper 113 5000 >/dev/null || fail "could not press F2 in the game"
    done

    for _ in $(seq 100); do alive "$game_pid" || break; sleep 0.05; done
    alive "$game_pid" && fail "the game did not close after $count games"
    wait "$game_pid"
    code=$?
    game_pid=""
    [ "$code" -eq 0 ] || fail "the game ended with exit code $code"

    [ "$(log_lines)" -eq "$count" ] || fail "$(log_lines) result lines, expected $count"
    local bad
    bad=$(log_text | grep -Ecv '^(won|lost)( |$)')
    [ "$bad" -eq 0 ] || fail "$bad result lines are neither won nor lost"
}

series=0
started=$(now_ms)

# 1.
play "$games" level=beginner "seed=$seed"
won=$(log_text | grep -c '^won')
lost=$((games - won))
sequence=$(log_text | cut -c1 | tr -d '\n' | tr wl WL)
[ "$won" -ge 1 ] || fail "no game won"
seconds=$((($(now_ms) - started) / 1000))
first_runs=$runs

# 2.
play 2 level=custom cols=9 rows=9 mines=70 "seed=$seed"
[ -n "$close_ms" ] || fail "Lusmoor had ended before the game window closed"

echo "mines: games=$games won=$won lost=$lost ($sequence) runs=$first_runs seconds=$seconds;" \
    "ended ${close_ms} ms after the game window closed"
echo "PASS"
