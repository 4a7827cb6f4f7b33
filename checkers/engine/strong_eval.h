// The strong engine's judgement of a quiet position, in hundredths of a man,
// for the side to move. Each side is judged by the same rules from its own
// side of the board, so a position and its mirror image with the colours
// exchanged score as opposites. Standard library only.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

// The terms besides material, each with its weight; a weight of 0 switches a
// term off (the match tool measures what each is worth that way).
enum class EvalTerm : int32_t {
    BackRank,     // men kept on the own back row, above all the two that guard it
    Advance,      // men close to crowning, more as the board empties
    Runaway,      // a man no piece of the other side can stop from crowning
    Centre,       // men and kings on the central squares
    Mobility,     // steps each side could make
    TrappedKing,  // a king with no free square next to it
    Tempo,        // in an ending of men only, how far the men have come
    Trade,        // when ahead, exchanges are welcome
    Corner,       // when ahead, the other side's kings kept out of the double corners
    Count
};
inline constexpr int32_t EvalTermCount = static_cast<int32_t>(EvalTerm::Count);

struct EvalWeights {
    int32_t man;
    int32_t king;
    int32_t term[EvalTermCount];
};

// Material: a king is worth about 1.3 men. The terms' weights were set by
// matches of the engine against itself with one weight changed.
inline constexpr EvalWeights DefaultEvalWeights = {100,
                                                   130,
                                                   {
                                                       12,  // BackRank
                                                       10,  // Advance
                                                       30,  // Runaway
                                                       4,   // Centre
                                                       2,   // Mobility
                                                       12,  // TrappedKing
                                                       2,   // Tempo
                                                       16,  // Trade
                                                       3,   // Corner
                                                   }};

// The term's name as the match tool spells it ("back-rank", "mobility", ...),
// and the term of a name, Count when there is none.
const char* EvalTermName(EvalTerm term);
EvalTerm EvalTermNamed(const char* name);

// The value of the position for the side to move (no capture pending).
int32_t Evaluate(const CheckersPosition& position, const EvalWeights& weights);

}  // namespace checkers
