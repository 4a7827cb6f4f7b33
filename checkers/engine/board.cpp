#include "checkers/engine/board.h"

#include "framework/random15.h"

namespace checkers {

CheckersPosition GamePosition = OpeningPosition;

namespace {
framework::Random15 generator;
}

void InitBoard(uint32_t seed) {
    SeedRandom(seed);
    GamePosition = OpeningPosition;
}

void SeedRandom(uint32_t seed) { generator.Seed(seed); }

int32_t NextRandom() { return generator.Next(); }

}  // namespace checkers
