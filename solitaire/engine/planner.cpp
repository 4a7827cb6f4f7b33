#include "solitaire/engine/planner.h"

#include <bit>
#include <cstring>

namespace solitaire {

namespace {

constexpr uint8_t King = RanksPerSuit - 1;

// What a face-up card lies on: another card (its code), the face-down cards of column k
// (CardCount + k), or the felt of an empty column.
constexpr int OnFelt = CardCount + ColumnCount;
constexpr int Supports = OnFelt + 1;

// Position keys: a face-up card on what it lies on, each column's face-down count, each
// card still in the talon, and the waste count. The foundations follow from the rest.
struct KeyTables {
    uint64_t onto[CardCount][Supports];
    uint64_t faceDown[ColumnCount][MaxFaceDown + 1];
    uint64_t talon[CardCount];
    uint64_t waste[StockWasteBytes + 1];
};

constexpr uint64_t NextKey(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr KeyTables BuildKeyTables() {
    KeyTables keys{};
    uint64_t state = 0x51D0C0DEull;
    for (auto& card : keys.onto)
        for (uint64_t& key : card) key = NextKey(state);
    for (auto& column : keys.faceDown)
        for (uint64_t& key : column) key = NextKey(state);
    for (uint64_t& key : keys.talon) key = NextKey(state);
    for (uint64_t& key : keys.waste) key = NextKey(state);
    return keys;
}

constexpr KeyTables Keys = BuildKeyTables();

enum UndoKind : uint8_t {
    UndoTurnUp,
    UndoColumnToFoundation,
    UndoRun,
    UndoTalonToFoundation,
    UndoTalonToColumn,
    UndoFoundationToColumn,
};

// Room kept free on the undo stack for one move and what follows by itself.
constexpr int UndoPerMove = 2 * CardCount;

constexpr uint64_t Bit(int card) { return uint64_t(1) << card; }

bool GoesHome(const PlanState& s, CardCode card) { return s.foundationCount[CardSuit[card]] == CardRank[card]; }

// The suits of the other colour than suit s, and the other suit of the same colour.
constexpr int OtherColour[SuitCount][2] = {{1, 2}, {0, 3}, {0, 3}, {1, 2}};
constexpr int SameColour[SuitCount] = {3, 2, 1, 0};

// A card whose foundation takes it and on which no card still in play could want to
// lie: both cards of the other colour one rank lower are home already.
bool SafeHome(const PlanState& s, CardCode card) {
    const int rank = CardRank[card], suit = CardSuit[card];
    if (s.foundationCount[suit] != rank) return false;
    if (rank <= 1) return true;
    return s.foundationCount[OtherColour[suit][0]] >= rank && s.foundationCount[OtherColour[suit][1]] >= rank;
}

int Support(const PlanState& s, int k) {
    const int up = s.faceUpCount[k];
    if (up) return s.faceUp[k][up - 1];
    return s.faceDownCount[k] ? CardCount + k : OnFelt;
}

void Push(PlanState& s, int k, CardCode card) {
    s.key ^= Keys.onto[card][Support(s, k)];
    s.faceUp[k][s.faceUpCount[k]++] = card;
}

CardCode Pop(PlanState& s, int k) {
    const CardCode card = s.faceUp[k][--s.faceUpCount[k]];
    s.key ^= Keys.onto[card][Support(s, k)];
    return card;
}

void Home(PlanState& s, CardCode card) {
    s.foundationCount[CardSuit[card]]++;
    s.foundationTotal++;
    s.loose &= ~Bit(card);
}

CardCode Unhome(PlanState& s, int suit) {
    s.foundationTotal--;
    const CardCode card = CardCode(suit * RanksPerSuit + --s.foundationCount[suit]);
    s.loose |= Bit(card);
    return card;
}

void SetWaste(PlanState& s, int wasteCount) {
    s.key ^= Keys.waste[s.wasteCount] ^ Keys.waste[wasteCount];
    s.wasteCount = uint8_t(wasteCount);
}

// Draws until the talon card at `place` is the waste top, then takes it out.
CardCode TakeFromTalon(PlanState& s, int place) {
    const CardCode card = s.talon[place];
    s.key ^= Keys.talon[card];
    std::memmove(s.talon + place, s.talon + place + 1, size_t(s.talonCount - place - 1));
    s.talonCount--;
    SetWaste(s, place);
    return card;
}

void PutBackInTalon(PlanState& s, int place, CardCode card, int oldWaste) {
    std::memmove(s.talon + place + 1, s.talon + place, size_t(s.talonCount - place));
    s.talon[place] = card;
    s.talonCount++;
    s.key ^= Keys.talon[card];
    SetWaste(s, oldWaste);
}

void MoveRun(PlanState& s, int from, int slot, int to) {
    const int count = s.faceUpCount[from] - slot;
    const CardCode base = s.faceUp[from][slot];
    const int oldSupport = slot ? s.faceUp[from][slot - 1] : s.faceDownCount[from] ? CardCount + from : OnFelt;
    s.key ^= Keys.onto[base][oldSupport] ^ Keys.onto[base][Support(s, to)];
    std::memcpy(&s.faceUp[to][s.faceUpCount[to]], &s.faceUp[from][slot], size_t(count));
    s.faceUpCount[to] = uint8_t(s.faceUpCount[to] + count);
    s.faceUpCount[from] = uint8_t(slot);
}

void TurnUp(PlanState& s, int k) {
    const int down = s.faceDownCount[k];
    s.key ^= Keys.faceDown[k][down] ^ Keys.faceDown[k][down - 1];
    s.faceDownCount[k] = uint8_t(down - 1);
    s.loose |= Bit(s.faceDown[k][down - 1]);
    Push(s, k, s.faceDown[k][down - 1]);
}

void TurnDown(PlanState& s, int k) {
    s.loose &= ~Bit(Pop(s, k));
    const int down = s.faceDownCount[k];
    s.key ^= Keys.faceDown[k][down] ^ Keys.faceDown[k][down + 1];
    s.faceDownCount[k] = uint8_t(down + 1);
}

void Note(Planner& p, UndoKind kind, int column, int place = 0, int oldWaste = 0, int count = 0, CardCode card = 0) {
    p.undo[p.undoCount++] =
        PlanUndo{uint8_t(kind), uint8_t(column), uint8_t(place), uint8_t(oldWaste), uint8_t(count), card, {0, 0}};
}

void Play(Planner& p, PlanMove move) {
    PlanState& s = p.state;
    switch (move.kind) {
    case PlanColumnToFoundation: {
        const CardCode card = Pop(s, move.from);
        Home(s, card);
        Note(p, UndoColumnToFoundation, move.from, 0, 0, 0, card);
        break;
    }
    case PlanColumnToColumn:
        Note(p, UndoRun, move.to, move.from, 0, s.faceUpCount[move.from] - move.slot);
        MoveRun(s, move.from, move.slot, move.to);
        break;
    case PlanTalonToFoundation: {
        const int oldWaste = s.wasteCount;
        const CardCode card = TakeFromTalon(s, move.from);
        Home(s, card);
        Note(p, UndoTalonToFoundation, 0, move.from, oldWaste, 0, card);
        break;
    }
    case PlanTalonToColumn: {
        const int oldWaste = s.wasteCount;
        Push(s, move.to, TakeFromTalon(s, move.from));
        Note(p, UndoTalonToColumn, move.to, move.from, oldWaste);
        break;
    }
    case PlanFoundationToColumn:
        Push(s, move.to, Unhome(s, move.from));
        Note(p, UndoFoundationToColumn, move.to);
        break;
    }
}

// What needs no choosing, after every move: face-down tops turned up, safe cards home.
void Settle(Planner& p) {
    PlanState& s = p.state;
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < ColumnCount; ++k) {
            if (s.faceUpCount[k] == 0) {
                if (s.faceDownCount[k] == 0) continue;
                TurnUp(s, k);
                Note(p, UndoTurnUp, k);
                changed = true;
            }
            const CardCode top = s.faceUp[k][s.faceUpCount[k] - 1];
            if (GoesHome(s, top) && SafeHome(s, top)) {
                Play(p, PlanMove{PlanColumnToFoundation, uint8_t(k), 0, 0});
                changed = true;
            }
        }
        if (s.wasteCount && GoesHome(s, s.talon[s.wasteCount - 1]) && SafeHome(s, s.talon[s.wasteCount - 1])) {
            Play(p, PlanMove{PlanTalonToFoundation, uint8_t(s.wasteCount - 1), 0, 0});
            changed = true;
        }
    }
}

void UndoTo(Planner& p, int mark) {
    PlanState& s = p.state;
    while (p.undoCount > mark) {
        const PlanUndo u = p.undo[--p.undoCount];
        switch (u.kind) {
        case UndoTurnUp: TurnDown(s, u.column); break;
        case UndoColumnToFoundation: Push(s, u.column, Unhome(s, CardSuit[u.card])); break;
        case UndoRun: MoveRun(s, u.column, s.faceUpCount[u.column] - u.count, u.place); break;
        case UndoTalonToFoundation:
            Unhome(s, CardSuit[u.card]);
            PutBackInTalon(s, u.place, u.card, u.oldWaste);
            break;
        case UndoTalonToColumn: PutBackInTalon(s, u.place, Pop(s, u.column), u.oldWaste); break;
        case UndoFoundationToColumn: Home(s, Pop(s, u.column)); break;
        }
    }
}

// Talon places whose card drawing can bring to the waste top, with the draws (a turn of
// the waste counted as one) that takes: the top itself, the tops after each further
// draw of this pass, then those of the next pass. Fewest draws first.
int ReachableTalon(const PlanState& s, uint8_t* places, uint8_t* draws) {
    const int talon = s.talonCount, waste = s.wasteCount;
    uint32_t seen = 0;
    int count = 0, drawn = 0;
    const auto reach = [&](int place) {
        if (seen & (uint32_t(1) << place)) return;
        seen |= uint32_t(1) << place;
        places[count] = uint8_t(place);
        draws[count++] = uint8_t(drawn);
    };
    if (waste) reach(waste - 1);
    for (int q = waste; q < talon;) {
        q = q + CardsPerDraw < talon ? q + CardsPerDraw : talon;
        ++drawn;
        reach(q - 1);
    }
    ++drawn;
    for (int q = 0; q < talon;) {
        q = q + CardsPerDraw < talon ? q + CardsPerDraw : talon;
        ++drawn;
        reach(q - 1);
    }
    return count;
}

// The moves worth trying, best first. Runs move only where that turns up a card,
// empties a column, or leaves the card beneath free to go home or to take the moved
// card's twin; a king's run moves to the first empty column only, and never from one
// empty column to another.
int ListPlanMoves(const PlanState& s, PlanMove* out) {
    // Each move with its sort key: worth above, the order listed below.
    PlanMove moves[PlanMovesPerNode];
    uint32_t order[PlanMovesPerNode];
    int count = 0;
    const auto add = [&](int value, uint8_t kind, int from, int slot, int to) {
        if (count == PlanMovesPerNode) return;
        moves[count] = PlanMove{kind, uint8_t(from), uint8_t(slot), uint8_t(to)};
        order[count] = uint32_t(0x7FFF - value) << 8 | uint32_t(count);
        ++count;
    };

    // The columns whose top each card fits onto; a king's to the first empty column.
    uint8_t onto[CardCount] = {};
    const uint64_t loose = s.loose;
    uint8_t firstEmpty = 0;
    for (int k = ColumnCount - 1; k >= 0; --k) {
        const int up = s.faceUpCount[k];
        if (up) {
            const CardCode top = s.faceUp[k][up - 1];
            const int rank = CardRank[top];
            if (rank > 0) {
                for (int suit : OtherColour[CardSuit[top]]) onto[suit * RanksPerSuit + rank - 1] |= uint8_t(1 << k);
            }
        } else if (s.faceDownCount[k] == 0) {
            firstEmpty = uint8_t(1 << k);
        }
    }
    if (firstEmpty) {
        for (int suit = 0; suit < SuitCount; ++suit) onto[suit * RanksPerSuit + King] |= firstEmpty;
    }
    const auto destinations = [&](uint8_t columns, int value, uint8_t kind, int source, int slot) {
        for (; columns; columns &= uint8_t(columns - 1)) add(value, kind, source, slot, std::countr_zero(columns));
    };

    for (int k = 0; k < ColumnCount; ++k) {
        const int up = s.faceUpCount[k];
        if (up == 0) continue;
        const CardCode top = s.faceUp[k][up - 1];
        if (GoesHome(s, top)) {
            add(up == 1 && s.faceDownCount[k] ? 1000 + 10 * s.faceDownCount[k] : 800, PlanColumnToFoundation, k, 0, 0);
        }
        for (int slot = 0; slot < up; ++slot) {
            const CardCode card = s.faceUp[k][slot];
            const uint8_t columns = uint8_t(onto[card] & ~(1 << k));
            if (!columns) continue;
            int value;
            if (slot == 0) {
                if (s.faceDownCount[k]) {
                    value = 900 + 10 * s.faceDownCount[k];
                } else if (CardRank[card] == King) {
                    continue;
                } else {
                    value = 400;
                }
            } else {
                const CardCode beneath = s.faceUp[k][slot - 1];
                const CardCode twin = CardCode(SameColour[CardSuit[card]] * RanksPerSuit + CardRank[card]);
                if (GoesHome(s, beneath)) {
                    value = 750;
                } else if (loose & Bit(twin)) {
                    value = 300;
                } else {
                    continue;
                }
            }
            destinations(columns, value, PlanColumnToColumn, k, slot);
        }
    }

    uint8_t places[StockWasteBytes], draws[StockWasteBytes];
    const int reachable = ReachableTalon(s, places, draws);
    for (int r = 0; r < reachable; ++r) {
        const int place = places[r];
        const CardCode card = s.talon[place];
        if (GoesHome(s, card)) add(700 - draws[r], PlanTalonToFoundation, place, 0, 0);
        destinations(onto[card], (CardRank[card] == King ? 550 : 600) - draws[r], PlanTalonToColumn, place, 0);
    }

    for (int suit = 0; suit < SuitCount; ++suit) {
        const int home = s.foundationCount[suit];
        if (home < 2) continue;
        const int rank = home - 1;
        const CardCode card = CardCode(suit * RanksPerSuit + rank);
        const uint64_t wanted =
            Bit(OtherColour[suit][0] * RanksPerSuit + rank - 1) | Bit(OtherColour[suit][1] * RanksPerSuit + rank - 1);
        if (rank == King || !(loose & wanted)) continue;
        destinations(onto[card], 100, PlanFoundationToColumn, suit, 0);
    }

    // Best first, in the order listed among equals.
    for (int i = 1; i < count; ++i) {
        const uint32_t key = order[i];
        int j = i;
        for (; j > 0 && order[j - 1] > key; --j) order[j] = order[j - 1];
        order[j] = key;
    }
    for (int i = 0; i < count; ++i) out[i] = moves[order[i] & 0xFF];
    return count;
}

// Files a position; false when it was reached before in this search.
bool FileNew(Planner& p, uint64_t key) {
    const uint32_t check = uint32_t(key >> 32);
    for (uint32_t probe = 0; probe < 8; ++probe) {
        PlanTableEntry& entry = p.table[(uint32_t(key) + probe) & p.tableMask];
        if (entry.stamp != p.stamp) {
            entry = PlanTableEntry{check, p.stamp};
            return true;
        }
        if (entry.check == check) return false;
    }
    return true;  // a crowded neighbourhood: not filed, searched again if met again
}

// No face-down card and no talon: each column is a run, and the lowest card left on the
// table is always some column's top, free to go home. The game is won.
bool OnlyRunsLeft(const PlanState& s) {
    if (s.talonCount) return false;
    for (int k = 0; k < ColumnCount; ++k) {
        if (s.faceDownCount[k]) return false;
    }
    return true;
}

// The first step of a search move as the game takes it: a talon card that is not yet
// the waste top is a draw away, or a turn of the waste when the stock is empty.
SolitaireMove GameMove(PlanMove move, int waste, int talon) {
    switch (move.kind) {
    case PlanColumnToFoundation: return MakeMove(ColumnToFoundation, move.from);
    case PlanColumnToColumn: return MakeMove(ColumnToColumn, move.from, move.slot, move.to);
    case PlanFoundationToColumn: return MakeMove(FoundationToColumn, move.from, move.to);
    default: break;
    }
    if (move.from != waste - 1) return MakeMove(waste < talon ? Draw : TurnWasteOver);
    return move.kind == PlanTalonToFoundation ? MakeMove(WasteToFoundation) : MakeMove(WasteToColumn, move.to);
}

int FaceDownTotal(const PlanState& s) {
    int total = 0;
    for (int k = 0; k < ColumnCount; ++k) total += s.faceDownCount[k];
    return total;
}

// Depth-first from the current position; at the root, only moves that begin with the
// game move `first` (NoMove: any). In a guessed deal, once a move below the root has
// turned up a card and failed, its position is given up.
bool Search(Planner& p, int depth, SolitaireMove first) {
    PlanState& s = p.state;
    if (depth > 0 && (s.foundationTotal == CardCount || OnlyRunsLeft(s) || (p.guessed && FaceDownTotal(s) == 0))) {
        p.pathLength = depth;
        return true;
    }
    if (p.nodes >= p.budget || depth >= PlanMaxDepth || p.undoCount > PlanUndoCapacity - UndoPerMove) return false;
    ++p.nodes;
    PlanMove* moves = p.moves[depth];
    const int count = ListPlanMoves(s, moves);
    const int waste = s.wasteCount, talon = s.talonCount;
    const int downBefore = FaceDownTotal(s);
    for (int i = 0; i < count; ++i) {
        if (depth == 0 && first != NoMove && GameMove(moves[i], waste, talon) != first) continue;
        const int mark = p.undoCount;
        Play(p, moves[i]);
        Settle(p);
        p.path[depth] = moves[i];
        const bool turnedUp = FaceDownTotal(s) < downBefore;  // Settle turns a card up
        if (FileNew(p, s.key) && Search(p, depth + 1, NoMove)) return true;
        UndoTo(p, mark);
        if (p.nodes >= p.budget || (p.guessed && depth > 0 && turnedUp)) return false;
    }
    return false;
}

void Load(PlanState& s, const KnownDeal& deal) {
    std::memset(&s, 0, sizeof s);
    std::memcpy(s.faceDown, deal.faceDown, sizeof s.faceDown);
    std::memcpy(s.faceDownCount, deal.faceDownCount, sizeof s.faceDownCount);
    std::memcpy(s.faceUpCount, deal.faceUpCount, sizeof s.faceUpCount);
    std::memcpy(s.foundationCount, deal.foundationCount, sizeof s.foundationCount);
    std::memcpy(s.talon, deal.talon, sizeof s.talon);
    s.talonCount = deal.talonCount;
    s.wasteCount = deal.wasteCount;
    for (int suit = 0; suit < SuitCount; ++suit)
        s.foundationTotal = uint8_t(s.foundationTotal + s.foundationCount[suit]);
    uint64_t key = Keys.waste[s.wasteCount];
    for (int i = 0; i < s.talonCount; ++i) {
        key ^= Keys.talon[s.talon[i]];
        s.loose |= Bit(s.talon[i]);
    }
    s.key = key;
    for (int k = 0; k < ColumnCount; ++k) {
        s.key ^= Keys.faceDown[k][s.faceDownCount[k]];
        s.faceUpCount[k] = 0;
        for (int i = 0; i < deal.faceUpCount[k]; ++i) {
            Push(s, k, deal.faceUp[k][i]);
            s.loose |= Bit(deal.faceUp[k][i]);
        }
    }
}

}  // namespace

void ResetPlanner(Planner& planner) {
    std::memset(planner.table, 0, sizeof planner.table);
    planner.stamp = 0;
    planner.undoCount = 0;
    planner.nodes = 0;
}

PlanResult PlanDeal(Planner& planner, const KnownDeal& deal, int32_t budget, SolitaireMove first, PlanRules rules) {
    if (++planner.stamp == 0) {
        ResetPlanner(planner);
        planner.stamp = 1;
    }
    Load(planner.state, deal);
    planner.undoCount = 0;
    planner.nodes = 0;
    planner.budget = budget;
    planner.pathLength = 0;
    planner.guessed = rules == PlanRules::GuessedDeal && FaceDownTotal(planner.state) > 0;
    // Only as much of the table as the budget needs, so that it stays in the caches.
    uint32_t size = PlanTableSize;
    while (size > 4096 && size / 2 >= uint32_t(budget) * PlanTableRoomPerNode) size /= 2;
    planner.tableMask = size - 1;
    const int waste = planner.state.wasteCount, talon = planner.state.talonCount;
    FileNew(planner, planner.state.key);
    const bool won = Search(planner, 0, first);
    return PlanResult{won, won ? GameMove(planner.path[0], waste, talon) : NoMove, planner.nodes};
}

int32_t FirstMoves(Planner& planner, const KnownDeal& deal, SolitaireMove* moves, int32_t capacity) {
    Load(planner.state, deal);
    const int count = ListPlanMoves(planner.state, planner.moves[0]);
    int32_t listed = 0;
    for (int i = 0; i < count; ++i) {
        const SolitaireMove move = GameMove(planner.moves[0][i], deal.wasteCount, deal.talonCount);
        int32_t j = 0;
        while (j < listed && moves[j] != move) ++j;
        if (j == listed && listed < capacity) moves[listed++] = move;
    }
    return listed;
}

}  // namespace solitaire
