#include "games/solitaire/klondike_table.h"

#include <utility>

namespace klondike {

void Table::Deal(std::mt19937& rng) {
    std::vector<Card> deck;
    for (uint8_t suit = 0; suit < 4; ++suit)
        for (uint8_t rank = 0; rank < 13; ++rank) deck.push_back(Card{suit, rank});
    // Fisher-Yates on the generator's raw numbers, so a seed deals the same cards with
    // every standard library.
    for (int i = int(deck.size()) - 1; i > 0; --i) std::swap(deck[size_t(i)], deck[rng() % uint32_t(i + 1)]);

    size_t next = 0;
    for (int k = 0; k < Columns; ++k) {
        columns_[k] = Column{};
        for (int j = 0; j < k; ++j) columns_[k].faceDown.push_back(deck[next++]);
        columns_[k].faceUp.push_back(deck[next++]);
    }
    for (auto& f : foundations_) f.clear();
    waste_.clear();
    stock_.assign(deck.begin() + long(next), deck.end());
    drawStart_ = 0;
}

int Table::FanCount() const {
    if (waste_.empty()) return 0;
    const int fan = int(waste_.size()) - drawStart_;
    return fan < 1 ? 1 : fan;
}

bool Table::Draw() {
    if (stock_.empty()) {
        if (waste_.empty()) return false;
        // The waste turned over: its first card is drawn first again.
        while (!waste_.empty()) {
            stock_.push_back(waste_.back());
            waste_.pop_back();
        }
        drawStart_ = 0;
        return true;
    }
    drawStart_ = int(waste_.size());
    for (int i = 0; i < DrawCount && !stock_.empty(); ++i) {
        waste_.push_back(stock_.back());
        stock_.pop_back();
    }
    return true;
}

bool Table::TurnUp(int k) {
    if (k < 0 || k >= Columns) return false;
    Column& c = columns_[k];
    if (!c.faceUp.empty() || c.faceDown.empty()) return false;
    c.faceUp.push_back(c.faceDown.back());
    c.faceDown.pop_back();
    return true;
}

bool Table::Take(Source from, std::vector<Card>& cards) const {
    cards.clear();
    switch (from.kind) {
    case Source::Waste:
        if (waste_.empty()) return false;
        cards.push_back(waste_.back());
        return true;
    case Source::Foundation:
        if (from.index < 0 || from.index >= Foundations || foundations_[from.index].empty()) return false;
        cards.push_back(foundations_[from.index].back());
        return true;
    case Source::Column: {
        if (from.index < 0 || from.index >= Columns) return false;
        const auto& up = columns_[from.index].faceUp;
        if (from.slot < 0 || from.slot >= int(up.size())) return false;
        cards.assign(up.begin() + from.slot, up.end());
        return true;
    }
    }
    return false;
}

void Table::Remove(Source from) {
    switch (from.kind) {
    case Source::Waste:
        waste_.pop_back();
        if (drawStart_ > int(waste_.size())) drawStart_ = int(waste_.size());
        break;
    case Source::Foundation: foundations_[from.index].pop_back(); break;
    case Source::Column: columns_[from.index].faceUp.resize(size_t(from.slot)); break;
    }
}

bool Table::ToFoundation(Source from, int pile) {
    if (pile < 0 || pile >= Foundations) return false;
    if (from.kind == Source::Foundation && from.index == pile) return false;
    std::vector<Card> cards;
    if (!Take(from, cards) || cards.size() != 1) return false;
    const Card card = cards[0];
    const auto& target = foundations_[pile];
    const bool fits =
        target.empty() ? card.rank == 0 : target.back().suit == card.suit && target.back().rank + 1 == card.rank;
    if (!fits) return false;
    Remove(from);
    foundations_[pile].push_back(card);
    return true;
}

bool Table::ToColumn(Source from, int k) {
    if (k < 0 || k >= Columns) return false;
    if (from.kind == Source::Column && from.index == k) return false;
    std::vector<Card> cards;
    if (!Take(from, cards)) return false;
    Column& target = columns_[k];
    const Card base = cards.front();
    bool fits;
    if (target.faceUp.empty())
        fits = target.faceDown.empty() && base.rank == King;
    else
        fits = target.faceUp.back().rank == base.rank + 1 && target.faceUp.back().Red() != base.Red();
    if (!fits) return false;
    Remove(from);
    target.faceUp.insert(target.faceUp.end(), cards.begin(), cards.end());
    return true;
}

bool Table::Won() const {
    for (const auto& f : foundations_)
        if (f.size() != 13) return false;
    return true;
}

void Table::Set(std::vector<Card> stock, std::vector<Card> waste, int fan, const std::vector<Card> (&foundations)[4],
                const Column (&columns)[Columns]) {
    stock_ = std::move(stock);
    waste_ = std::move(waste);
    drawStart_ = int(waste_.size()) - fan;
    if (drawStart_ < 0) drawStart_ = 0;
    for (int p = 0; p < Foundations; ++p) foundations_[p] = foundations[p];
    for (int k = 0; k < Columns; ++k) columns_[k] = columns[k];
}

}  // namespace klondike
