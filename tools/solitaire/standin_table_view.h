#pragma once
// The stand-in Solitaire's table shown to Quorvin's engines without a screen: what the
// picture would show, in the engines' records, and their moves played as the gestures
// would play them.

#include "games/solitaire/klondike_table.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/table_view.h"

namespace tools {

// What the screen shows: the columns, the foundations by suit, the waste's fan and the
// stock count. Nothing hidden.
solitaire::TableView ViewOfTable(const klondike::Table& table);

// Plays the move on the table as its gesture would; false when the rules refuse it.
// A card goes home to the pile that holds its suit, an ace to the last empty pile.
bool PlayOnTable(klondike::Table& table, solitaire::SolitaireMove move);

// Every card's place in one deal, for tests: the table's own stock in drawing order.
int StockInDrawingOrder(const klondike::Table& table, solitaire::CardCode* cards);

}  // namespace tools
