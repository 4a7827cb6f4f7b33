#include "tools/solitaire/standin_table_view.h"

#include <cstring>

namespace tools {

using namespace solitaire;

namespace {

CardCode Code(klondike::Card card) { return CardCode(card.suit * RanksPerSuit + card.rank); }

// The pile a card of this suit goes to: the one that holds the suit, else the last
// empty one; -1 when there is neither.
int PileOf(const klondike::Table& table, int suit) {
    int empty = -1;
    for (int pile = 0; pile < klondike::Foundations; ++pile) {
        const auto& cards = table.Foundation(pile);
        if (!cards.empty() && cards.front().suit == suit) return pile;
        if (cards.empty()) empty = pile;
    }
    return empty;
}

}  // namespace

TableView ViewOfTable(const klondike::Table& table) {
    TableView view;
    std::memset(&view, 0, sizeof view);
    view.stockCount = uint8_t(table.Stock().size());
    const auto& waste = table.Waste();
    view.fanCount = uint8_t(table.FanCount());
    for (int i = 0; i < view.fanCount; ++i) view.fan[i] = Code(waste[waste.size() - view.fanCount + size_t(i)]);
    for (int pile = 0; pile < klondike::Foundations; ++pile) {
        const auto& cards = table.Foundation(pile);
        if (!cards.empty()) view.foundationCount[cards.front().suit] = uint8_t(cards.size());
    }
    for (int k = 0; k < ColumnCount; ++k) {
        const klondike::Column& column = table.ColumnAt(k);
        view.faceDownCount[k] = uint8_t(column.faceDown.size());
        const size_t up = column.faceUp.size() < SlotsPerColumn ? column.faceUp.size() : SlotsPerColumn;
        view.faceUpCount[k] = uint8_t(up);
        for (size_t i = 0; i < up; ++i) view.faceUp[k][i] = Code(column.faceUp[i]);
    }
    return view;
}

bool PlayOnTable(klondike::Table& table, SolitaireMove move) {
    using Source = klondike::Source;
    const int b = MoveOperand1(move), c = MoveOperand2(move), d = MoveOperand3(move);
    switch (MoveKind(move)) {
    case TurnUp: return table.TurnUp(b);
    case WasteToFoundation: {
        if (table.Waste().empty()) return false;
        return table.ToFoundation(Source{Source::Waste, 0, 0}, PileOf(table, table.Waste().back().suit));
    }
    case ColumnToFoundation: {
        if (b >= ColumnCount || table.ColumnAt(b).faceUp.empty()) return false;
        const auto& up = table.ColumnAt(b).faceUp;
        return table.ToFoundation(Source{Source::Column, b, int(up.size()) - 1}, PileOf(table, up.back().suit));
    }
    case FoundationToColumn: {
        const int pile = PileOf(table, b);
        if (pile < 0 || table.Foundation(pile).empty()) return false;
        return table.ToColumn(Source{Source::Foundation, pile, 0}, c);
    }
    case ColumnToColumn: return table.ToColumn(Source{Source::Column, b, c}, d);
    case WasteToColumn: return table.ToColumn(Source{Source::Waste, 0, 0}, b);
    case Draw: return !table.Stock().empty() && table.Draw();
    case TurnWasteOver: return table.Stock().empty() && table.Draw();
    default: return false;
    }
}

int StockInDrawingOrder(const klondike::Table& table, CardCode* cards) {
    const auto& stock = table.Stock();
    for (size_t i = 0; i < stock.size(); ++i) cards[i] = Code(stock[stock.size() - 1 - i]);
    return int(stock.size());
}

}  // namespace tools
