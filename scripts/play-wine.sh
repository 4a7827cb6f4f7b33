#!/usr/bin/env bash
# ./play --wine: our stand-in game and its player as the Windows programs, under Wine on
# the screen of $DISPLAY, with this script doing what the desk's user does: the game
# starts the next game by itself a moment after one ended, the player is started again
# after it ended by itself while games remain, a line per finished game, and at the end
# the summary and `result:` line, from the game's log.
#   ./play --wine [GAME] [strong] [settings...]
#   ./play --wine mines level=expert games=5
#   ./play --wine solitaire deals=3 glide=0
#   ./play --wine checkers games=2 opponent=depth3
# GAME is mines (the default), solitaire or checkers. The settings are the game's own
# (./play --help GAME lists them; games= and deals= are one key), and:
#   glide=N    the player's glide: N times as fast as by default; 0 acts at once
# new-game-after-ms= is 3000 unless given (checkers keeps its own). Relative paths (log=,
# pdn=) are taken from the folder ./play is run in. Ctrl-C closes the game and the player.
# The .exe files are built in build-win/ (mingw-w64); PLAY_WINDOWS_PROGRAMS=DIR takes
# them from a Windows build made elsewhere instead (DIR/apps, DIR/tests/wine).
set -uo pipefail
interrupted=
trap 'interrupted=1' INT TERM
root=$(cd "$(dirname "$0")/.." && pwd)

fail() {
    echo "play: $*" >&2
    exit 2
}

# 1. The game, the player and the settings.
game=mines
case "${1:-}" in
--help | -h | help)
    sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
*=* | "" | strong) ;;
*)
    game=$1
    shift
    ;;
esac
case "$game" in
mines) player=lusmoor exe=minesweeper title=Minesweeper unit=games outcomes="won lost" ;;
solitaire) player=quorvin exe=solitaire title=Solitaire unit=deals outcomes="won abandoned" ;;
checkers) player=dravelo exe=checkers title="Internet Checkers" unit=games outcomes="won drawn lost" ;;
*) fail "'$game' is no game; the games are mines, solitaire and checkers (./play --help)" ;;
esac
# Lusmoor and Quorvin end by themselves after a won game; Dravelo plays on until the
# game closes.
case "$game" in checkers) ends_after_win= ;; *) ends_after_win=1 ;; esac
if [ "${1:-}" = strong ]; then
    shift
    [ -f "$root/apps/${player}_strong.cpp" ] || fail "there is no strong player of $game yet"
    player=$player-strong
fi

total=20 glide=() pause_given='' shown_words=()
game_words=()
declare -A seen
for word in "$@"; do
    key=${word%%=*} value=${word#*=}
    [ "$key" != "$word" ] && [ -n "$key" ] || fail "'$word': expected key=value (./play --help $game lists the keys)"
    [ "$key" = deals ] && once=games || once=$key
    [ -z "${seen[$once]:-}" ] || fail "'$key' is given twice"
    seen[$once]=1
    case "$key" in
    games | deals)
        [[ "$value" =~ ^[1-9][0-9]{0,6}$ ]] && [ "$value" -le 1000000 ] ||
            fail "'$word': $key must be a whole number from 1 to 1000000"
        total=$value
        continue
        ;;
    glide)
        [[ "$value" =~ ^[0-9]+(\.[0-9]+)?$ ]] || fail "'$word': glide must be a number (0 acts at once)"
        glide=("$value")
        ;;
    log | pdn)
        [ -n "$value" ] || fail "'$word': $key needs a file path"
        [[ "$value" = /* ]] || value=$PWD/$value
        game_words+=("$key=Z:${value//\//\\}")
        ;;
    new-game-after-ms)
        pause_given=1
        game_words+=("$word")
        ;;
    game) fail "'$word': name the game as the first word instead (./play --wine $game ...)" ;;
    jobs | job | job-report | screen-* | pictures* | replay* | watch* | speed | stuck-ms | wait-ms)
        fail "'$word' is a setting of the desk; under Wine the game runs on your own screen" \
            "(the settings here: the game's own, games=, glide=)"
        ;;
    *) game_words+=("$word") ;; # the game refuses what it does not know
    esac
    shown_words+=("$word")
done
# The finished game stays on show this long, unless new-game-after-ms= says otherwise:
# after its win Lusmoor glides the cursor home before it ends (a second or more), and
# must not see the next board before then. Our Internet Checkers keeps its own pause.
pause_ms=3000
[ -n "$pause_given" ] || [ -z "$ends_after_win" ] || game_words+=("new-game-after-ms=$pause_ms")
for word in "${game_words[@]}"; do
    case "$word" in new-game-after-ms=*) pause_ms=${word#*=} ;; esac
done
game_words+=("${unit}=$total")

# 2. What it needs: a display, Wine, and the .exe files (built here unless given).
[ -n "${DISPLAY:-}" ] || fail "--wine shows the game on your screen, and DISPLAY is not set" \
    "(without a screen: Xvfb :1 & DISPLAY=:1 ./play --wine ...; or ./play $game ... on the desk)"
need=()
command -v wine >/dev/null || need+=("wine (packages wine, wine64)")
if [ -n "${PLAY_WINDOWS_PROGRAMS:-}" ]; then
    programs=$PLAY_WINDOWS_PROGRAMS
else
    programs=$root/build-win
    command -v cmake >/dev/null || need+=("cmake")
    command -v make >/dev/null || need+=("make")
    command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
        need+=("the MinGW cross compiler x86_64-w64-mingw32-g++-posix (package g++-mingw-w64-x86-64)")
fi
if [ ${#need[@]} -gt 0 ]; then
    echo "play: --wine needs what is not installed:" >&2
    for what in "${need[@]}"; do echo "  $what" >&2; done
    echo "scripts/install-deps.sh wine installs what is missing (as root, or with sudo)" >&2
    exit 2
fi
if [ -z "${PLAY_WINDOWS_PROGRAMS:-}" ]; then
    echo "play: building $exe.exe, $player.exe and wine_user.exe in build-win/"
    build_log=$programs/play-wine-build.log
    mkdir -p "$programs"
    if ! { cmake -S "$root" -B "$programs" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release && cmake --build "$programs" -j "$(nproc)" --target "$exe" "$player" wine_user; } \
        >"$build_log" 2>&1; then
        [ -z "$interrupted" ] || exit 130
        tail -n 30 "$build_log" >&2
        fail "the Windows build failed (all of it in $build_log)"
    fi
fi
name=${player^} # as the desk names it: Lusmoor, Lusmoor-strong
game_exe=$programs/apps/$exe.exe player_exe=$programs/apps/$player.exe user_exe=$programs/tests/wine/wine_user.exe
for file in "$game_exe" "$player_exe" "$user_exe"; do
    [ -f "$file" ] || fail "$file is missing"
done

# 3. Wine quiet, with no installer dialog in a fresh prefix; a folder for this run.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
work=$(mktemp -d)
log=$work/results.log
for word in "${game_words[@]}"; do
    case "$word" in log=Z:*) log=${word#log=Z:} log=${log//\\//} ;; esac
done
[[ " ${game_words[*]}" = *" log="* ]] || game_words+=("log=Z:${log//\//\\}")

counted() { if [ "$1" -eq 1 ]; then echo "1 ${unit%s}"; else echo "$1 $unit"; fi; }
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
user() { wine "$user_exe" "$@" </dev/null >/dev/null 2>&1; }

game_pid="" player_pid=""
# Stops a program by its id, and by force if it has not ended within two seconds.
stop() {
    alive "$1" || return 0
    kill "$1" 2>/dev/null
    for _ in $(seq 40); do alive "$1" || break; sleep 0.05; done
    alive "$1" && kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup() {
    stop "$player_pid"
    stop "$game_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# The finished games: the log's whole lines without the CR a Windows program writes.
lines=() last_line_ms=0
read_log() {
    lines=()
    [ -f "$log" ] || return 0
    local line
    while IFS= read -r line; do
        line=${line%$'\r'}
        [ -n "$line" ] && lines+=("$line")
    done <"$log"
}
# Prints the lines not shown yet, as the desk does in a pipe: "game 3/20: won ... (2 won so far)".
shown=0 wins=0
every=$((total <= 50 ? 1 : total / 20))
show_new_lines() {
    read_log
    while [ "$shown" -lt "${#lines[@]}" ]; do
        local line=${lines[$shown]}
        shown=$((shown + 1)) last_line_ms=$(now_ms)
        case "$line" in won*) wins=$((wins + 1)) ;; esac
        if [ $((shown % every)) -eq 0 ] || [ "$shown" -eq "$total" ]; then
            echo "${unit%s} $shown/$total: $line ($wins won so far)"
        fi
    done
}

# 4. The game, once its window shows.
prefix=${WINEPREFIX:-$HOME/.wine}
[ -d "$prefix" ] || echo "play: Wine makes its prefix $prefix first (once, some seconds)"
user window "$title" 0 && fail "a window titled \"$title\" is open already; close it first"
started_ms=$(now_ms)
wine "$game_exe" "${game_words[@]}" </dev/null >"$work/game.out" 2>&1 &
game_pid=$!
until user window "$title" 1000; do
    if ! alive "$game_pid"; then
        wait "$game_pid"
        code=$?
        said=$(tr -d '\r' <"$work/game.out" | grep -v '^$')
        echo "$said" >&2
        case "$said" in
        *"cannot create the window"* | *"cannot register"*)
            fail "the game could not open its window on $DISPLAY (no X server there, or Wine's" \
                "server for this prefix runs on another display)"
            ;;
        esac
        [ "$code" -eq 2 ] && fail "the game refused its settings (./play --help $game lists them)"
        fail "the game ended with exit code $code before its window showed"
    fi
    [ -z "$interrupted" ] || exit 130
    [ $(($(now_ms) - started_ms)) -lt 120000 ] || fail "the game's window did not show on $DISPLAY within 2 minutes"
done
seed=1
for word in "${game_words[@]}"; do case "$word" in seed=*) seed=${word#seed=} ;; esac; done
echo "wine: display $DISPLAY; $name plays $(counted "$total")${shown_words[*]:+: ${shown_words[*]}} (seed $seed)"

# 5. The player, started again as the desk's user would, until the game closes.
# True when the player's run ended with a won game.
won_now() { [ "${#lines[@]}" -gt "$lines_before" ] && [[ "${lines[-1]}" = won* ]]; }
runs=0 again=0 unfinished=
while alive "$game_pid" && [ -z "$interrupted" ]; do
    wine "$player_exe" "${glide[@]}" </dev/null >"$work/player.out" 2>&1 &
    player_pid=$!
    runs=$((runs + 1))
    lines_before=${#lines[@]}
    while alive "$player_pid" && [ -z "$interrupted" ]; do
        show_new_lines
        # A player that saw the next game come before it had ended after its win takes
        # it for the won one and never ends: the user closes it.
        if [ -n "$ends_after_win" ] && won_now && [ $(($(now_ms) - last_line_ms)) -gt $((pause_ms + 5000)) ]; then
            echo "wine: $name did not end after its win, and the next ${unit%s} has come; the user closes it"
            stop "$player_pid"
        fi
        sleep 0.1
    done
    [ -z "$interrupted" ] || break
    wait "$player_pid" 2>/dev/null
    code=$?
    player_pid=""
    show_new_lines
    [ "${#lines[@]}" -lt "$total" ] || break # the game closes after its last game
    alive "$game_pid" || break
    # A player ends as soon as its winning input has gone out: the line may come later.
    if [ -n "$ends_after_win" ]; then
        for _ in $(seq 30); do won_now && break; sleep 0.1; show_new_lines; done
    fi
    if [ -n "$ends_after_win" ] && won_now; then
        again=0
        [ "${#lines[@]}" -lt "$total" ] || break
        # The game deals the next one itself: the player must not see the finished one.
        while [ $(($(now_ms) - last_line_ms)) -lt $((pause_ms + 300)) ] && [ -z "$interrupted" ]; do sleep 0.05; done
        continue
    fi
    # Under Wine on a busy machine a player was seen to end now and then in the middle of
    # a game (Quorvin's guard against the user's mouse reads placements late): the user
    # starts it again, twice at most before a game ends.
    if [ "$again" -lt 2 ]; then
        again=$((again + 1))
        echo "wine: $name ended (exit code $code) with the game going on; started again"
        continue
    fi
    unfinished=1
    break
done

# 6. The end: the game closes by itself after its last game; otherwise the user closes
# it. The player ends once its game window has gone.
if [ -z "$interrupted" ] && [ -z "$unfinished" ]; then
    for _ in $(seq 200); do alive "$game_pid" && [ -z "$interrupted" ] || break; sleep 0.05; done
    if ! alive "$game_pid"; then
        wait "$game_pid"
        code=$?
        game_pid=""
        [ "$code" -eq 0 ] || { echo "wine: the game ended with exit code $code:"; tr -d '\r' <"$work/game.out"; } >&2
    fi
fi
stop "$game_pid"
for _ in $(seq 100); do alive "$player_pid" && [ -z "$interrupted" ] || break; sleep 0.05; done
stop "$player_pid"
show_new_lines
seconds=$(($(now_ms) - started_ms))

how_often() { case "$1" in 1) echo once ;; 2) echo twice ;; *) echo "$1 times" ;; esac; }
if [ -n "$interrupted" ]; then
    ending="stopped (Ctrl-C): the game and $name closed"
elif [ -n "$unfinished" ]; then
    ending="$name ended with the ${unit%s} unfinished three times running; the user closed the game"
elif [ "${#lines[@]}" -lt "$total" ]; then
    ending="the game closed its window after ${#lines[@]} of $total $unit"
else
    ending="the game closed its window after its last ${unit%s}"
fi
echo "wine: $ending; $name ran $(how_often "$runs")"
printf '%s\n' "${lines[@]}" | awk -v unit="$unit" -v outcomes="$outcomes" -v ms="$seconds" '
    function counted(n) { return n " " (n == 1 ? substr(unit, 1, length(unit) - 1) : unit) }
    function rate(per) {
        text = sprintf(per < 9.95 ? "%.1f" : "%.0f", per)
        return text " " (text == "1.0" ? substr(unit, 1, length(unit) - 1) : unit) "/s"
    }
    NF { played++; count[$1]++ }
    END {
        played += 0
        split(outcomes, names, " ")
        s = ms / 1000
        printf "wine: %s in %.2f s of wall time (%s)\n", counted(played), s, rate(s > 0 ? played / s : 0)
        # The 95% Wilson score interval of the wins, as the desk gives it.
        z = 1.959963984540054; n = played; w = count[names[1]]
        low = 0; high = 1
        if (n > 0) {
            p = w / n
            centre = (p + z * z / (2 * n)) / (1 + z * z / n)
            half = z / (1 + z * z / n) * sqrt(p * (1 - p) / n + z * z / (4 * n * n))
            low = centre - half < 0 ? 0 : centre - half; high = centre + half > 1 ? 1 : centre + half
        }
        printf "win rate: %.1f%% of %s (95%% interval %.1f%% to %.1f%%)\n", (n > 0 ? 100 * w / n : 0), counted(n),
            100 * low, 100 * high
        line = "result: " played " " unit
        for (i = 1; i in names; i++) line = line ", " (count[names[i]] + 0) " " names[i]
        print line
    }'
[ -z "$interrupted" ] || exit 130
[ "${#lines[@]}" -eq "$total" ] || exit 1
exit 0
