// The strong engine's 64-bit position key: a fixed random number for each
// kind of piece on each square, all those of a position's pieces combined by
// exclusive or, and one more for side 1 to move. The numbers are looked up a
// byte of a mask at a time. Standard library only.
#pragma once

#include <array>
#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

namespace strong_hash {

// Kinds of piece: side 0 men, side 0 kings, side 1 men, side 1 kings.
inline constexpr int32_t Kinds = 4;

constexpr uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

using ByteKeys = std::array<std::array<std::array<uint64_t, 256>, 4>, Kinds>;

// ByteKeys[kind][b][v]: the combined keys of that kind's pieces on the squares
// 8b to 8b + 7 whose bits are set in v.
constexpr ByteKeys BuildByteKeys() {
    uint64_t state = 0x2545F4914F6CDD1Dull;
    uint64_t square[Kinds][SquareCount]{};
    for (int32_t k = 0; k < Kinds; ++k)
        for (int32_t s = 0; s < SquareCount; ++s) square[k][s] = SplitMix(state);
    ByteKeys keys{};
    for (int32_t k = 0; k < Kinds; ++k)
        for (int32_t b = 0; b < 4; ++b)
            for (int32_t v = 0; v < 256; ++v) {
                uint64_t key = 0;
                for (int32_t i = 0; i < 8; ++i)
                    if (v & (1 << i)) key ^= square[k][8 * b + i];
                keys[k][b][v] = key;
            }
    return keys;
}

inline constexpr ByteKeys Keys = BuildByteKeys();
inline constexpr uint64_t SideOneKey = 0x8F1BBCDCCA62C1D6ull;

constexpr uint64_t MaskKey(int32_t kind, uint32_t mask) {
    return Keys[kind][0][mask & 0xFF] ^ Keys[kind][1][(mask >> 8) & 0xFF] ^ Keys[kind][2][(mask >> 16) & 0xFF] ^
           Keys[kind][3][mask >> 24];
}

}  // namespace strong_hash

// The key of the pieces and the side to move; a pending capture is not part
// of it.
constexpr uint64_t StrongHash(const CheckersPosition& p) {
    return strong_hash::MaskKey(0, p.side0Pieces & ~p.kings) ^ strong_hash::MaskKey(1, p.side0Pieces & p.kings) ^
           strong_hash::MaskKey(2, p.side1Pieces & ~p.kings) ^ strong_hash::MaskKey(3, p.side1Pieces & p.kings) ^
           ((p.flags & SideToMoveBit) ? strong_hash::SideOneKey : 0);
}

}  // namespace checkers
