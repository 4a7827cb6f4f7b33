#pragma once
// Move codes and the one place where a move changes a position.

#include <cstdint>

#include "solitaire/engine/position.h"

namespace solitaire {

// A move in one 32-bit value: byte 0 is the kind, bytes 1 to 3 its operands
// (0 where a kind does not use one).
using SolitaireMove = uint32_t;

// What ChooseUnvisitedMove answers when it has no move: all bits set, so its
// kind byte 255 is no kind.
inline constexpr SolitaireMove NoMove = 0xFFFFFFFFu;

// Kinds and their operands (b = byte 1, c = byte 2, d = byte 3).
enum SolitaireMoveKind : uint8_t {
    TurnUp = 1,              // b column: turn up the top face-down card
    WasteToFoundation = 2,   // waste top onto its foundation
    ColumnToFoundation = 3,  // b column: column top onto its foundation
    FoundationToColumn = 4,  // b suit, c column: foundation top back onto a column
    ColumnToColumn = 5,      // b source, c first slot moved, d destination
    WasteToColumn = 6,       // b column: waste top onto a column
    Draw = 7,                // up to CardsPerDraw cards from stock to waste
    TurnWasteOver = 8,       // the whole waste back into the stock
};

constexpr SolitaireMove MakeMove(uint8_t kind, uint8_t b = 0, uint8_t c = 0, uint8_t d = 0) {
    return SolitaireMove(kind) | SolitaireMove(b) << 8 | SolitaireMove(c) << 16 | SolitaireMove(d) << 24;
}

constexpr uint8_t MoveKind(SolitaireMove move) { return uint8_t(move); }
constexpr uint8_t MoveOperand1(SolitaireMove move) { return uint8_t(move >> 8); }
constexpr uint8_t MoveOperand2(SolitaireMove move) { return uint8_t(move >> 16); }
constexpr uint8_t MoveOperand3(SolitaireMove move) { return uint8_t(move >> 24); }

// Plays the move on the position in place, by the Klondike rules for three
// cards per draw. The caller passes only moves the generator produced for
// this position; no legality is checked and vacated bytes are not cleared.
//
// A move outside that contract (unknown kind, operand out of range, a slot at
// or beyond the source's face-up count, an empty source, a destination that
// would pass 16 slots, a foundation that would pass 13, a draw from an empty
// stock or a stock and waste past 24 cards, a card byte that is no card code,
// a column moved onto itself) leaves the position unchanged, so no move ever
// reads or writes outside the 160-byte record.
void ApplyMove(SolitairePosition& position, SolitaireMove move);

}  // namespace solitaire
