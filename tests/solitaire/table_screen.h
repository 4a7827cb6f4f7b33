#pragma once
// The stand-in Solitaire's picture on a test screen at any depth, and the record that
// its table implies for Quorvin's reader; random tables reached by real play.

#include <cstdint>
#include <random>
#include <vector>

#include "framework/geometry.h"
#include "framework/screen_frame.h"
#include "games/solitaire/klondike_session.h"
#include "solitaire/engine/position.h"
#include "solitaire/table_reader.h"
#include "tests/support/test_screen.h"

namespace table_test {

// The session's whole window painted with its outer top-left corner at (left, top).
inline TestScreen ScreenOf(klondike::Session& session, int32_t depth, int32_t left, int32_t top, int32_t padding = 0) {
    const int w = session.WindowWidth(), h = session.WindowHeight();
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0);
    standin::Canvas canvas{pixels.data(), w, h, w};
    standin::ChangedRects changed;
    session.Paint(canvas, true, changed);
    TestScreen screen(left + w + 20, top + h + 10, depth, padding);
    screen.Fill(0x008080);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) screen.Set(left + x, top + y, pixels[size_t(y) * size_t(w) + size_t(x)]);
    return screen;
}

// Quorvin reads the screen with the low bits of every channel set.
inline framework::ScreenFrame QuorvinFrame(const TestScreen& screen) {
    framework::ScreenFrame frame = screen.Frame();
    frame.normalisation = framework::ColourNormalisation::LowBitsSet;
    return frame;
}

inline uint8_t Code(klondike::Card c) { return uint8_t(c.suit * 13 + c.rank); }

// What the visible table says, as the reader is to build it: the stock as one unnamed
// card, the waste's top, each foundation's count by suit, each column's face-down count
// and face-up cards. `pileOfSuit` gets the pile of every suit on a foundation, -1 else.
inline solitaire::SolitairePosition Implied(const klondike::Table& t, int32_t (&pileOfSuit)[4]) {
    solitaire::SolitairePosition p{};
    p.stockCount = t.Stock().empty() ? 0 : 1;
    if (!t.Waste().empty()) {
        p.wasteCount = 1;
        p.stockWaste[23] = Code(t.Waste().back());
    }
    for (int s = 0; s < 4; ++s) pileOfSuit[s] = -1;
    for (int pile = 0; pile < 4; ++pile) {
        const auto& f = t.Foundation(pile);
        if (f.empty()) continue;
        p.foundationCount[f.back().suit] = uint8_t(f.size());
        pileOfSuit[f.back().suit] = pile;
    }
    for (int k = 0; k < 7; ++k) {
        const klondike::Column& c = t.ColumnAt(k);
        p.faceDownCount[k] = uint8_t(c.faceDown.size());
        p.faceUpCount[k] = uint8_t(c.faceUp.size());
        for (size_t i = 0; i < c.faceUp.size(); ++i) p.faceUp[k][i] = Code(c.faceUp[i]);
    }
    return p;
}

// Every change the rules allow from this table, found by trying each on a copy.
struct Action {
    enum Kind : uint8_t { Draw, TurnUp, ToFoundation, ToColumn } kind;
    klondike::Source from;
    int to;
};

inline std::vector<Action> LegalActions(const klondike::Table& t) {
    std::vector<Action> actions;
    auto tryIt = [&](Action a) {
        klondike::Table copy = t;
        bool ok = a.kind == Action::Draw           ? copy.Draw()
                  : a.kind == Action::TurnUp       ? copy.TurnUp(a.to)
                  : a.kind == Action::ToFoundation ? copy.ToFoundation(a.from, a.to)
                                                   : copy.ToColumn(a.from, a.to);
        if (ok) actions.push_back(a);
    };
    tryIt({Action::Draw, {}, 0});
    std::vector<klondike::Source> sources = {{klondike::Source::Waste, 0, 0}};
    for (int p = 0; p < 4; ++p) sources.push_back({klondike::Source::Foundation, p, 0});
    for (int k = 0; k < 7; ++k) {
        tryIt({Action::TurnUp, {}, k});
        for (int j = 0; j < int(t.ColumnAt(k).faceUp.size()); ++j) sources.push_back({klondike::Source::Column, k, j});
    }
    for (const auto& from : sources) {
        for (int p = 0; p < 4; ++p) tryIt({Action::ToFoundation, from, p});
        for (int k = 0; k < 7; ++k) tryIt({Action::ToColumn, from, k});
    }
    return actions;
}

inline void Perform(klondike::Table& t, const Action& a) {
    switch (a.kind) {
    case Action::Draw: t.Draw(); break;
    case Action::TurnUp: t.TurnUp(a.to); break;
    case Action::ToFoundation: t.ToFoundation(a.from, a.to); break;
    case Action::ToColumn: t.ToColumn(a.from, a.to); break;
    }
}

// Tables met in random play from a few deals: early, middle and late ones, with fans,
// deep piles, long runs and empty columns among them. Moves onto the foundations and
// turn-ups are preferred, so that the play gets somewhere.
inline std::vector<klondike::Table> TablesFromPlay(int deals, int every) {
    std::vector<klondike::Table> tables;
    for (int deal = 0; deal < deals; ++deal) {
        std::mt19937 rng(1000u + uint32_t(deal));
        klondike::Table t;
        t.Deal(rng);
        for (int step = 0; step < 400; ++step) {
            if (step % every == 0) tables.push_back(t);
            std::vector<Action> actions = LegalActions(t);
            if (actions.empty()) break;
            std::vector<Action> eager;
            for (const Action& a : actions)
                if (a.kind == Action::ToFoundation && a.from.kind != klondike::Source::Foundation)
                    eager.push_back(a);
                else if (a.kind == Action::TurnUp)
                    eager.push_back(a);
            const auto& pool = !eager.empty() && rng() % 4 != 0 ? eager : actions;
            Perform(t, pool[rng() % pool.size()]);
        }
        tables.push_back(t);
    }
    return tables;
}

}  // namespace table_test
