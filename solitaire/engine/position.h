#pragma once
// The Klondike position record and the card coding.
//
// A SolitairePosition is a flat 160-byte record. Its bytes are its identity:
// the visited table hashes it as 40 little-endian words and compares it byte
// for byte, so the layout below is fixed and checked at compile time.

#include <array>
#include <cstddef>
#include <cstdint>

namespace solitaire {

// A card as suit * 13 + rank. Rank 0 is the ace, 12 the king; suits 0 and 3
// are black, 1 and 2 red. An empty slot or an unseen card is also stored as 0:
// only the counts of the record say which slots hold cards.
using CardCode = uint8_t;

inline constexpr int CardCount = 52;

// The largest number of cards one draw moves from the stock to the waste.
inline constexpr int32_t CardsPerDraw = 3;

namespace card_tables {
enum Content { Colour, Suit, Rank };

constexpr std::array<uint8_t, CardCount> Build(Content content) {
    std::array<uint8_t, CardCount> table{};
    for (int code = 0; code < CardCount; ++code) {
        const int suit = code / 13;
        const int value = content == Colour ? (suit == 1 || suit == 2 ? 1 : 0) : content == Suit ? suit : code % 13;
        table[code] = static_cast<uint8_t>(value);
    }
    return table;
}
}  // namespace card_tables

// The only source of a card's colour (0 black, 1 red), suit and rank anywhere
// in the engine, indexed by CardCode 0..51. Built at compile time.
inline constexpr std::array<uint8_t, CardCount> CardColour = card_tables::Build(card_tables::Colour);
inline constexpr std::array<uint8_t, CardCount> CardSuit = card_tables::Build(card_tables::Suit);
inline constexpr std::array<uint8_t, CardCount> CardRank = card_tables::Build(card_tables::Rank);

inline constexpr int ColumnCount = 7;
inline constexpr int SlotsPerColumn = 16;
inline constexpr int StockWasteBytes = 24;
inline constexpr int SuitCount = 4;
inline constexpr int RanksPerSuit = 13;

// Stock and waste share stockWaste. Stock card i (0 = bottom) is byte i, so
// the stock top is byte stockCount - 1. Waste card i (0 = first laid) is byte
// 23 - i, so the waste top is byte 24 - wasteCount. Together they never hold
// more than 24 cards, so they never meet.
//
// Moves never clear the bytes they vacate; leftovers beyond a count are part
// of the record like any other byte.
//
// Invariants the engine relies on: stockCount + wasteCount <= 24,
// faceUpCount[k] <= 16, foundationCount[s] <= 13, face-up runs descend in rank
// and alternate in colour, spare is 0.
struct SolitairePosition {
    uint8_t stockWaste[StockWasteBytes];
    uint8_t stockCount;
    uint8_t wasteCount;
    // Waste index where the latest draw's cards begin; 255 once the waste has
    // been emptied by play. Never used for a decision, only part of identity.
    uint8_t wasteMark;
    // Cards on the foundation of suit s: ace to rank n - 1; 13 = complete.
    uint8_t foundationCount[SuitCount];
    // Slot 0 is the deepest face-up card (highest rank), the last filled slot
    // the exposed top.
    uint8_t faceUp[ColumnCount][SlotsPerColumn];
    uint8_t faceDownCount[ColumnCount];
    uint8_t faceUpCount[ColumnCount];
    uint8_t spare[3];
};

static_assert(sizeof(SolitairePosition) == 160);
static_assert(alignof(SolitairePosition) == 1);
static_assert(offsetof(SolitairePosition, stockWaste) == 0);
static_assert(offsetof(SolitairePosition, stockCount) == 24);
static_assert(offsetof(SolitairePosition, wasteCount) == 25);
static_assert(offsetof(SolitairePosition, wasteMark) == 26);
static_assert(offsetof(SolitairePosition, foundationCount) == 27);
static_assert(offsetof(SolitairePosition, faceUp) == 31);
static_assert(offsetof(SolitairePosition, faceDownCount) == 143);
static_assert(offsetof(SolitairePosition, faceUpCount) == 150);
static_assert(offsetof(SolitairePosition, spare) == 157);

// All four foundations complete.
inline bool IsWon(const SolitairePosition& position) {
    for (int suit = 0; suit < SuitCount; ++suit) {
        if (position.foundationCount[suit] != RanksPerSuit) {
            return false;
        }
    }
    return true;
}

}  // namespace solitaire
