#pragma once
// Small builders for hand-made positions and readable move names for the
// solitaire engine tests.

#include <initializer_list>
#include <string>
#include <vector>

#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/position.h"

using namespace solitaire;

// Suits 0 and 3 black, 1 and 2 red; rank 0 ace .. 12 king.
constexpr CardCode Card(int suit, int rank) { return CardCode(suit * 13 + rank); }

// Column k: `faceDown` hidden cards under `cards`, deepest first.
inline void PutColumn(SolitairePosition& p, int k, int faceDown, std::initializer_list<int> cards) {
    p.faceDownCount[k] = uint8_t(faceDown);
    p.faceUpCount[k] = 0;
    for (int card : cards) {
        p.faceUp[k][p.faceUpCount[k]++] = uint8_t(card);
    }
}

// Stock cards from the bottom up.
inline void PutStock(SolitairePosition& p, std::initializer_list<int> cards) {
    p.stockCount = 0;
    for (int card : cards) {
        p.stockWaste[p.stockCount++] = uint8_t(card);
    }
}

// Waste cards from the first laid up to the top.
inline void PutWaste(SolitairePosition& p, std::initializer_list<int> cards) {
    p.wasteCount = 0;
    for (int card : cards) {
        p.stockWaste[23 - p.wasteCount++] = uint8_t(card);
    }
}

// "CC2.0.3" style names so that a failing comparison reads as moves.
inline std::string MoveName(SolitaireMove m) {
    static const char* const kinds[] = {"?", "TU", "WF", "CF", "FC", "CC", "WC", "DR", "TW"};
    const int kind = MoveKind(m);
    std::string name;
    if (kind < 1 || kind > 8) {
        name.append("K").append(std::to_string(kind));
        return name;
    }
    name.append(kinds[kind]);
    const int operands = kind == ColumnToColumn                                                  ? 3
                         : kind == FoundationToColumn                                            ? 2
                         : kind == TurnUp || kind == ColumnToFoundation || kind == WasteToColumn ? 1
                                                                                                 : 0;
    const int values[] = {MoveOperand1(m), MoveOperand2(m), MoveOperand3(m)};
    for (int i = 0; i < operands; ++i) {
        if (i > 0) {
            name.append(".");
        }
        name.append(std::to_string(values[i]));
    }
    return name;
}

inline std::vector<std::string> MoveNames(const SolitaireMove* moves, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(MoveName(moves[i]));
    }
    return names;
}

inline std::vector<std::string> GeneratedNames(const SolitairePosition& p) {
    SolitaireMoveList list;
    const int count = GenerateMoves(p, list);
    return MoveNames(list.moves, count);
}
