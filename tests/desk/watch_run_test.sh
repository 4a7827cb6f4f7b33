#!/usr/bin/env bash
# The live window of watch=1, on SDL's offscreen driver (no display needed): it shows
# frames, its closing ends the run cleanly with the summary so far, the desk's clock
# keeps to the wall clock, and without a display the run is refused.
# Argument: the lusmoor program.
set -euo pipefail
lusmoor=$1
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Closed after 12 frames (watch-frames= stands for the viewer): the run ends at once,
# with its summary, exit code 0.
set +e
SDL_VIDEODRIVER=offscreen DESK="game=mines games=1000000 watch=1 speed=max watch-frames=12" \
    timeout 60 "$lusmoor" 0 >closed.out 2>closed.err
code=$?
set -e
[ "$code" = 0 ] || fail "closing the window: exit $code, $(cat closed.err)"
grep -q '^desk: the window showed 12 frames$' closed.out || fail "no count of 12 frames: $(tail -5 closed.out)"
grep -q 'the viewer closed the window' closed.out || fail "no word of the viewer closing: $(tail -5 closed.out)"
grep -Eq '^result: [0-9]+ games, [0-9]+ won, [0-9]+ lost$' closed.out || fail "no summary: $(tail -3 closed.out)"
grep -q '^result: 1000000 games' closed.out && fail "the run went on to its end"

# At speed 1 the run takes at least the desk's time on the wall clock, and ends as
# without the window once its games are played.
started=$(date +%s%N)
SDL_VIDEODRIVER=offscreen DESK="game=mines games=2 watch=1" timeout 60 "$lusmoor" 0 >paced.out
wall_ms=$((($(date +%s%N) - started) / 1000000))
desk_ms=$(sed -nE 's/.*, ([0-9.]+) s of desk time$/\1/p' paced.out | awk '{ printf "%d", $1 * 1000 }')
grep -q 'the game closed its window after its last game' paced.out || fail "paced run: $(tail -5 paced.out)"
grep -Eq '^desk: the window showed [1-9][0-9]* frames$' paced.out || fail "paced run showed no frames"
[ -n "$desk_ms" ] && [ "$wall_ms" -ge $((desk_ms * 9 / 10)) ] ||
    fail "2 games of ${desk_ms} ms of desk time took only ${wall_ms} ms of wall time"
plain=$(DESK="game=mines games=2" "$lusmoor" 0 | grep '^result:')
[ "$(grep '^result:' paced.out)" = "$plain" ] || fail "watching changed the games: $(grep '^result:' paced.out) / $plain"

# No display: refused, nothing on stdout, exit 2.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DESK="game=mines watch=1" "$lusmoor" >none.out 2>none.err
code=$?
set -e
[ "$code" = 2 ] && [ ! -s none.out ] && grep -q 'needs a display' none.err ||
    fail "no display: exit $code, stdout $(head -c 200 none.out), stderr $(cat none.err)"

echo "$failures failed"
[ "$failures" = 0 ]
