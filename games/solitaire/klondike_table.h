#pragma once
// The rules of the stand-in Solitaire: Klondike, three cards per draw, unlimited passes
// through the stock, any king (or run from a king) to an empty column, cards may come
// back down from the foundations. Written plainly and on its own: it shares nothing
// with the player's engine, so that a fault in either shows as a disagreement.

#include <cstdint>
#include <random>
#include <vector>

namespace klondike {

// Suits as the picture draws them: clubs and spades black, diamonds and hearts red.
enum Suit : uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

struct Card {
    uint8_t suit;
    uint8_t rank;  // 0 ace, 1..9 two to ten, 10 jack, 11 queen, 12 king
    bool Red() const { return suit == Diamonds || suit == Hearts; }
    bool operator==(const Card&) const = default;
};

constexpr int Columns = 7;
constexpr int Foundations = 4;
constexpr int DrawCount = 3;
constexpr uint8_t King = 12;

// Numbers a deal draws from the generator: one for each of the shuffle's 51 swaps.
constexpr int DealDraws = 51;
// Moves `rng` on past `deals` deals, exactly as dealing them would.
inline void SkipDeals(std::mt19937& rng, int deals) { rng.discard(uint64_t(deals) * DealDraws); }

struct Column {
    std::vector<Card> faceDown;  // bottom first
    std::vector<Card> faceUp;    // deepest first; back() is the exposed top
};

// Where a card or a run is taken from.
struct Source {
    enum Kind : uint8_t { Waste, Foundation, Column } kind;
    int index;  // foundation pile or column
    int slot;   // column: first face-up slot of the run
};

class Table {
public:
    // A new deal: the 52 cards shuffled by `rng` (DealDraws numbers of it), column k
    // dealt k + 1 cards with its top face up, the other 24 in the stock.
    void Deal(std::mt19937& rng);

    const std::vector<Card>& Stock() const { return stock_; }  // back() is drawn next
    const std::vector<Card>& Waste() const { return waste_; }  // back() is the top
    const std::vector<Card>& Foundation(int pile) const { return foundations_[pile]; }
    const Column& ColumnAt(int k) const { return columns_[k]; }
    // Waste cards that came with the latest draw and are still there, at least one
    // while the waste has cards: the picture fans them.
    int FanCount() const;

    // Each answers whether the table changed.
    bool Draw();         // up to three cards from the stock; an empty stock turns the waste over
    bool TurnUp(int k);  // the top face-down card of a column with no face-up card
    bool ToFoundation(Source from, int pile);
    bool ToColumn(Source from, int k);

    bool Won() const;

    // Test set-ups: an exact table.
    void Set(std::vector<Card> stock, std::vector<Card> waste, int fan, const std::vector<Card> (&foundations)[4],
             const Column (&columns)[Columns]);

private:
    // The cards `from` names, if it names any (a single card from waste and foundation).
    bool Take(Source from, std::vector<Card>& cards) const;
    void Remove(Source from);

    std::vector<Card> stock_;
    std::vector<Card> waste_;
    int drawStart_ = 0;  // waste size before the latest draw
    std::vector<Card> foundations_[Foundations];
    Column columns_[Columns];
};

}  // namespace klondike
