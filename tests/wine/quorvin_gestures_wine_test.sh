#!/usr/bin/env bash
# Quorvin's gestures under Wine land on its game and nowhere else, while the game is
# moved, covered by another window and minimized in the middle of play.
#   quorvin_gestures_wine_test.sh SESSION_DIR SOLITAIRE_EXE QUORVIN_EXE WINE_USER_EXE [GLIDE]
# A low-level mouse hook sees every button event. For UPSETS_S seconds the user upsets
# the game every 1.2 s in turn: moves it, covers it with a window of its own for a
# moment, minimizes it and brings it back. Then Quorvin is left to play on for a few
# seconds and closed; after a won deal the user deals anew and starts it again. Passes
# when no press went anywhere but onto the game, a release elsewhere came up only where
# its press was (a drag given up when its game was covered or minimized), Quorvin ended
# only after wins, and it pressed on the game after the last upset.
# A press spends a while on its way (Wine holds it until every low-level mouse hook has
# seen it: 1 to 20 ms on a loaded machine), and another program's move, cover or
# minimize that lands meanwhile may take the game from under a press checked a moment
# before; no sender can stop that. Such a press (an upset between the system taking
# it and the hook seeing it) is counted apart, and must come up where it went down.
set -uo pipefail
session=$1 game_exe=$2 player_exe=$3 user_exe=$4
player_args=("${@:5}")
. "$(dirname "$0")/game_test_lib.sh"
upsets_s=20

hook_pid=""
stop_hook() { [ -n "$hook_pid" ] && kill "$hook_pid" 2>/dev/null; }
trap 'stop_hook; cleanup' EXIT

"$session_script" run "$session" wine "$game_exe" seed=3 "log=Z:${log//\//\\}" close-delay-ms=500 &
game_pid=$!
run wine "$user_exe" window Solitaire 30000 >/dev/null || fail "the game window did not appear"
"$session_script" run "$session" wine "$user_exe" hook "$work/hook.log" Solitaire 600000 >/dev/null &
hook_pid=$!
sleep 1
start_player() {
    "$session_script" run "$session" wine "$player_exe" "${player_args[@]}" &
    player_pid=$!
}
# Quorvin ends by itself after a won deal: the user deals anew and starts it again.
keep_playing() {
    alive "$player_pid" && return
    wait "$player_pid" || fail "Quorvin ended with exit code $?"
    case "$(log_text | tail -n 1)" in won*) ;; *) fail "Quorvin ended while the game was open, without a win" ;; esac
    run wine "$user_exe" key Solitaire 113 5000 >/dev/null || fail "could not press F2 in the game"
    start_player
}
start_player
sleep 2

started=$(now_ms) upset=0 places=("200 120" "40 30")
while [ $(($(now_ms) - started)) -lt $((upsets_s * 1000)) ]; do
    keep_playing
    case $((upset % 3)) in
    0) run wine "$user_exe" move Solitaire ${places[$((upset / 3 % 2))]} 2000 >>"$work/upsets.log" ;;
    1)
        read -r x y <<<"${places[$(((upset / 3 + 1) % 2))]}"
        run wine "$user_exe" cover Notepad 336699 "$((x + 250))" "$((y + 110))" 330 330 700 >>"$work/upsets.log"
        ;;
    2)
        run wine "$user_exe" minimize Solitaire 2000 >>"$work/upsets.log"
        sleep 0.7
        run wine "$user_exe" restore Solitaire 2000 >>"$work/upsets.log"
        ;;
    esac
    upset=$((upset + 1))
    sleep 1.2
done
before=$(grep -c '^down' "$work/hook.log")
for _ in $(seq 40); do keep_playing; sleep 0.1; done
# On a loaded machine Quorvin has once taken longer than that to press again after the
# last upset: it gets up to 6 s more for its first press.
for _ in $(seq 60); do
    [ "$(grep -c '^down' "$work/hook.log")" -gt "$before" ] && break
    keep_playing
    sleep 0.1
done
after=$(grep -c '^down' "$work/hook.log")
if alive "$player_pid"; then
    run wine "$user_exe" type "Quorvin (Alt-Tab to quit)" q 5000 >/dev/null
    for _ in $(seq 100); do alive "$player_pid" || break; sleep 0.05; done
fi
stop_hook
hook_pid=""

# Every press onto the game, but one that an upset overtook on its way (the upset's
# ticks overlap the press's, with a tick to spare either side); a release elsewhere
# only where its press was, or one an upset overtook on its way as it can a press (a
# drag's release, checked on the game a moment before, lands where the game was).
# shellcheck disable=SC2016
overtaken='BEGIN { while ((getline line < upsets) > 0) if (match(line, /from [0-9]+ to [0-9]+/)) {
                       split(substr(line, RSTART, RLENGTH), t, " "); from[++n] = t[2] + 0; to[n] = t[4] + 0 } }
           function overtaken(taken, seen,   i) {
               for (i = 1; i <= n; ++i) if (from[i] <= seen + 1 && to[i] >= taken - 1) return 1
               return 0 }'
bad=$(awk -v upsets="$work/upsets.log" "$overtaken"'
           $1 == "down" { px = $2; py = $3; if ($4 != "game" && !overtaken($5, $6)) print }
           $1 == "up" && $4 != "game" && ($2 != px || $3 != py) && !overtaken($5, $6) { print }' "$work/hook.log")
overtaken_presses=$(awk -v upsets="$work/upsets.log" "$overtaken"'
           $1 == "down" && $4 != "game" && overtaken($5, $6)' "$work/hook.log" | grep -c .)
overtaken_releases=$(awk -v upsets="$work/upsets.log" "$overtaken"'
           $1 == "down" { px = $2; py = $3 }
           $1 == "up" && $4 != "game" && ($2 != px || $3 != py) && overtaken($5, $6)' "$work/hook.log" | grep -c .)
outside_ups=$(awk '$1 == "up" && $4 != "game"' "$work/hook.log" | grep -c .)
echo "$upset upsets; $after presses, $overtaken_presses off the game overtaken on their way by an upset," \
    "$overtaken_releases releases likewise, $((outside_ups - overtaken_releases)) where a given-up drag's press was"
[ -z "$bad" ] || fail "button events off the game: $(echo "$bad" | head -5 | tr '\n' ';') upsets: $(tr '\n' ';' <"$work/upsets.log")"
[ "$after" -gt "$before" ] || fail "Quorvin pressed nothing after the last upset"
echo "PASS"
