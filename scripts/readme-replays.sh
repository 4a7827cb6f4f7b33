#!/usr/bin/env bash
# Makes the replays at the top of the README (docs/*.gif): Lusmoor winning an expert
# field, Quorvin winning a deal, Dravelo winning a game against a searching opponent.
# For each it tries the seeds from 1 up until the player wins with a replay under
# 1.5 MB, and says which seed it took, the size and the frames.
#   scripts/readme-replays.sh [BUILD-FOLDER]      [build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
most=1500000

"$root/scripts/install-deps.sh" desk
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 --target lusmoor quorvin dravelo replay_frames >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | player | desk settings: one game with a replay, the seed tried in turn
make_replay() {
    local name=$1 player=$2 settings=$3 seed gif size
    for seed in $(seq 1 300); do
        rm -rf "$work/replay"
        DESK="$settings seed=$seed replay=$work/replay" "$build/apps/$player" >/dev/null || continue
        gif=$(ls "$work"/replay/*-0001-won.gif 2>/dev/null || true)
        [ -n "$gif" ] || continue
        size=$(stat -c %s "$gif")
        [ "$size" -lt "$most" ] || continue
        cp "$gif" "$root/docs/$name.gif"
        echo "docs/$name.gif: seed $seed, $size bytes;$("$build/tests/desk/replay_frames" "$gif" | cut -d: -f2)"
        return 0
    done
    echo "readme-replays: no seed up to 300 gave $name a won game under $most bytes" >&2
    return 1
}

make_replay lusmoor-expert lusmoor "game=mines level=expert games=1 replay-speed=2"
make_replay quorvin-deal quorvin "game=solitaire deals=1 replay-speed=2"
make_replay dravelo-game dravelo "game=checkers games=1 opponent=depth2"
