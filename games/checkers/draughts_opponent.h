#pragma once
// The game's own opponent: a random legal move, or a plain minimax over the game's
// rules to a fixed depth. Both draw from the session's seeded generator, so a session
// repeats exactly from its seed.

#include <cstdint>
#include <random>

#include "games/checkers/draughts_rules.h"

namespace draughts {

constexpr int MaxOpponentDepth = 8;

// depth 0: a random legal move. depth N: the best move by material after N turns (a
// multiple jump is one turn), a side without moves losing, a sooner win counting for
// more; equally good moves are chosen among at random.
struct Opponent {
    int depth = 0;
};

// The move for the side to move; the position must have at least one legal move.
Move ChooseOpponentMove(const Position& position, const Opponent& opponent, std::mt19937& rng);

// Material from `side`'s point of view: a man 100, a king 150.
int Material(const Position& position, Side side);

}  // namespace draughts
