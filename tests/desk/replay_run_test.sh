#!/usr/bin/env bash
# Replays and pictures from whole runs of the three players: a GIF per game named as its
# picture, both cropped to the game's window (or the whole screen when asked), each job
# of a split run in its own folder, the files small, and the games the same as without.
# Arguments: lusmoor quorvin dravelo replay_frames.
set -euo pipefail
lusmoor=$1 quorvin=$2 dravelo=$3 frames=$4
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# The width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $3 * 256 + $4, $7 * 256 + $8 }'; }
gif_size() { "$frames" "$1" | sed -E 's/^[^:]*: ([0-9]+x[0-9]+),.*/\1/'; }

# player | settings | the window with its margin | the most bytes one game's replay may take
while IFS='|' read -r player settings area most; do
    [ -z "$player" ] && continue
    rm -rf r p
    plain=$(DESK="$settings" "${!player}" | grep '^result:')
    replayed=$(DESK="$settings replay=r pictures=p" "${!player}" | grep '^result:')
    [ "$plain" = "$replayed" ] || fail "$settings: a replay changed the games: $plain / $replayed"
    gifs=$(cd r && ls) pngs=$(cd p && ls)
    [ "${gifs//.gif/}" = "${pngs//.png/}" ] || fail "$settings: replays ($gifs) not named as pictures ($pngs)"
    for gif in r/*.gif; do
        [ "$(gif_size "$gif")" = "$area" ] || fail "$gif is $(gif_size "$gif"), not the window's $area"
        [ "$(stat -c %s "$gif")" -le "$most" ] || fail "$gif takes $(stat -c %s "$gif") bytes, more than $most"
        "$frames" "$gif" | grep -q ', loops$' || fail "$gif does not loop"
    done
    for png in p/*.png; do
        [ "$(png_size "$png")" = "$area" ] || fail "$png is $(png_size "$png"), not the window's $area"
    done
done <<'CASES'
lusmoor|game=mines level=expert games=3 seed=3|522x379|2000000
quorvin|game=solitaire deals=3 seed=5|616x476|3000000
dravelo|game=checkers games=1|516x426|2000000
CASES

# The whole screen when asked.
rm -rf r p
DESK="game=mines games=1 replay=r replay-area=screen pictures=p pictures-area=screen" "$lusmoor" >/dev/null
[ "$(gif_size r/game-0001-*.gif)" = 800x600 ] || fail "replay-area=screen: $(gif_size r/game-0001-*.gif)"
[ "$(png_size p/game-0001-*.png)" = 800x600 ] || fail "pictures-area=screen: $(png_size p/game-0001-*.png)"

# A split run: each job its own folder, every game once.
rm -rf r
DESK="game=mines games=5 jobs=2 replay=r" "$lusmoor" 0 >/dev/null
[ "$(ls r/job-0 | wc -l)" = 3 ] && [ "$(ls r/job-1 | wc -l)" = 2 ] || fail "jobs=2: $(ls -R r)"

# A faster replay plays in less time: the same game at replay-speed=4.
rm -rf r r4
DESK="game=mines level=intermediate games=1 replay=r" "$lusmoor" >/dev/null
DESK="game=mines level=intermediate games=1 replay=r4 replay-speed=4" "$lusmoor" >/dev/null
seconds() { "$frames" "$1" | sed -E 's/.* ([0-9.]+) s, loops$/\1/'; }
one=$(seconds r/game-0001-*.gif) four=$(seconds r4/game-0001-*.gif)
awk -v a="$one" -v b="$four" 'BEGIN { exit !(b < a / 2.5) }' || fail "replay-speed=4 plays $four s against $one s"

echo "$failures failed"
[ "$failures" = 0 ]
