// Small helpers for building test positions from lists of squares.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "checkers/engine/board.h"
#include "checkers/engine/moves.h"

using namespace checkers;

inline uint32_t Squares(std::initializer_list<int> squares) {
    uint32_t mask = 0;
    for (const int s : squares) mask |= uint32_t{1} << s;
    return mask;
}

// Kings are given as squares of either side; side is the side to move.
inline CheckersPosition Position(std::initializer_list<int> side0, std::initializer_list<int> side1,
                                 std::initializer_list<int> kings = {}, uint32_t side = 0) {
    return {Squares(side0), Squares(side1), Squares(kings), side};
}
