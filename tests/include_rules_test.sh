#!/usr/bin/env bash
# The include check on a small made-up tree: a tree that keeps the layering passes, and
# each fault is refused and named: a framework header that no rule gives an engine, a
# player reaching into another, a stand-in game using the framework, the desk's
# platform half outside the platform, and a folder no rule covers. Build trees and the
# tests are not held to it.
set -euo pipefail
cmake=$1
rules=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {  # put FILE INCLUDED...
    mkdir -p "$tree/$(dirname "$1")"
    local file=$1
    shift
    for included in "$@"; do echo "#include \"$included\""; done >"$tree/$file"
}

check() {  # check WANT: the exit status, 0 or 1, and the messages in $tree.log
    local status=0
    "$cmake" -DSOURCE_DIR="$tree" -P "$rules" >"$tree.log" 2>&1 || status=1
    if [ "$status" != "$1" ]; then
        echo "expected status $1, got $status:"
        cat "$tree.log"
        exit 1
    fi
}

expect_named() {  # expect_named TEXT: the last check named TEXT
    grep -qF "$1" "$tree.log" || {
        echo "not named: $1"
        cat "$tree.log"
        exit 1
    }
}

put mines/engine/deduction.cpp mines/engine/deduction.h framework/random15.h
put mines/turn.cpp mines/engine/deduction.h framework/host.h platform_api.h
put checkers/engine/search.cpp checkers/engine/board.h framework/random15.h
put games/mines/mines_board.cpp games/mines/mines_board.h games/common/stand_in.h
put games/desk/game_on_desk.cpp games/mines/mines_session.h desk.h
put platform/desk/desk_api.cpp desk.h desk_platform.h
put tests/anything_test.cpp desk_platform.h games/mines/mines_board.h mines/turn.h
put build/mines/generated.cpp solitaire/turn.h
touch "$tree/build/CMakeCache.txt"
check 0

put solitaire/engine/moves.cpp solitaire/engine/moves.h framework/random15.h
put checkers/engine/board.cpp framework/geometry.h
put mines/turn.cpp mines/engine/deduction.h solitaire/turn.h
put games/checkers/draughts_rules.cpp games/checkers/draughts_rules.h framework/screen_frame.h
put games/mines/mines_session.cpp games/solitaire/klondike.h
put games/desk/game_on_desk.cpp desk_platform.h
put platform/win32/extra.cpp framework/host.h
put engines/common/shared.h mines/engine/mine_grid.h
check 1
expect_named 'solitaire/engine/moves.cpp: includes "framework/random15.h"'
expect_named 'checkers/engine/board.cpp: includes "framework/geometry.h"'
expect_named 'mines/turn.cpp: includes "solitaire/turn.h"'
expect_named 'games/checkers/draughts_rules.cpp: includes "framework/screen_frame.h"'
expect_named 'games/mines/mines_session.cpp: includes "games/solitaire/klondike.h"'
expect_named 'games/desk/game_on_desk.cpp: includes "desk_platform.h"'
expect_named 'platform/win32/extra.cpp: includes "framework/host.h"'
expect_named 'engines/common/shared.h: no include rule covers its folder'
expect_named '8 include(s) against the layering'
echo "the include check refuses what it must and nothing else"
