#!/usr/bin/env bash
# A run the desk refuses prints its reason on stderr, nothing on stdout (no result line a
# script could take for a result), and ends with exit code 2; relative paths are taken
# from the folder the player runs in. Arguments: the three player programs.
set -euo pipefail
lusmoor=$1 quorvin=$2 dravelo=$3
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
touch a-file
failures=0

# player | DESK settings | what stderr must say
while IFS='|' read -r player settings says; do
    [ -z "$player" ] && continue
    set +e
    DESK="$settings" "${!player}" >stdout 2>stderr
    code=$?
    set -e
    if [ "$code" != 2 ] || [ -s stdout ] || ! grep -qF -- "$says" stderr; then
        echo "FAIL: $player DESK=\"$settings\": exit $code, stdout: $(head -c 200 stdout), stderr: $(cat stderr)"
        failures=$((failures + 1))
    fi
done <<'CASES'
lusmoor|game=mines level=hard|level must be beginner, intermediate, expert or custom
dravelo|game=checkers opponent=depth99|opponent must be random or depth1 to depth8
dravelo|game=checkers opponent=depth99 jobs=2|opponent must be random or depth1 to depth8
quorvin|game=solitaire width=1601|width must be a whole number from 600 to 1600
quorvin|game=solitaire width=1000|does not fit a 800x600 screen
lusmoor|game=mines games=0|needs a whole number from 1
quorvin|game=solitaire deals=3 deals=5|games (or deals) is given twice
quorvin|game=solitaire deals=3 games=4|games (or deals) is given twice
lusmoor|game=mines pictures=/proc/x|cannot make the pictures folder "/proc/x"
lusmoor|game=mines pictures=a-file jobs=2|cannot make the pictures folder "a-file": Not a directory
lusmoor|game=mines log=/proc/x/log|cannot write the result log "/proc/x/log"
lusmoor|game=mines log=no-folder/log jobs=2|cannot write the result log "no-folder/log.0"
dravelo|game=checkers pdn=/proc/x/games.pdn|cannot write the game record "/proc/x/games.pdn"
dravelo|game=checkers pdn=no-folder/games.pdn jobs=2|cannot write the game record "no-folder/games.pdn.0"
dravelo|game=checkers pdn=|pdn needs a file path
quorvin|game=solitaire deal=0|deal must be a whole number from 1 to 1000000
lusmoor|game=none level=expert|"level=expert" is no desk setting
lusmoor|game=mines close-delay-ms=5 close-delay-ms=6|close-delay-ms is given twice
lusmoor|game=mines replay=/proc/x|cannot make the replay folder "/proc/x"
lusmoor|game=mines replay=a-file jobs=2|cannot make the replay folder "a-file": Not a directory
quorvin|game=solitaire replay-area=half|"replay-area=half" must be window
quorvin|game=solitaire pictures-area=|"pictures-area=" must be window
dravelo|game=checkers replay=r replay-speed=0|"replay-speed=0" needs a whole number from 1 to 1000
lusmoor|game=mines watch=2|watch must be 0 or 1
lusmoor|game=mines watch=1 speed=fast|speed must be max or a whole number from 1 to 1000
lusmoor|game=mines watch=1 jobs=2|watch=1 shows one desk
lusmoor|game=none watch=1|watch=1 shows a game being played
lusmoor|game=mines speed=4|speed= shapes the live window, which watch= asks for
quorvin|game=solitaire replay-speed=2|replay-speed= shapes replays, which replay= asks for
dravelo|game=checkers pictures-area=screen|pictures-area= shapes pictures, which pictures= asks for
CASES

# Relative paths land where the player runs.
DESK="game=mines games=2 pictures=shots log=games.log" "$lusmoor" 0 >/dev/null
[ -f games.log ] && [ "$(wc -l <games.log)" = 2 ] && ls shots/game-0002-*.png >/dev/null ||
    { echo "FAIL: relative pictures= and log= not written here"; failures=$((failures + 1)); }
# A split run's jobs each record their own games.
DESK="game=checkers games=2 jobs=2 pdn=games.pdn close-delay-ms=0" "$dravelo" >/dev/null
[ "$(grep -c '^\[Event ' games.pdn.0)" = 1 ] && [ "$(grep -c '^\[Event ' games.pdn.1)" = 1 ] ||
    { echo "FAIL: pdn= in a split run is not one record per job"; failures=$((failures + 1)); }
# --help answers at once, with the desk's help.
timeout 5 "$lusmoor" --help | grep -q "DESK environment variable" ||
    { echo "FAIL: lusmoor --help"; failures=$((failures + 1)); }

echo "$failures failed"
[ "$failures" = 0 ]
