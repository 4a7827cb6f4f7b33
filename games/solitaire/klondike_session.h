#pragma once
// One run of the stand-in Solitaire as a front end drives it: the table, the menu and
// the gestures of a person at the mouse, deal after deal, with a result line per
// finished deal.
//
// Gestures (outer-window coordinates): a left press on a card and a release over
// another place moves the card, or the face-up run from the pressed card up, if the
// rules allow it; a press and release on a column's face-down top card turns it; a
// press and release on the stock draws three, or turns the waste back over when the
// stock is empty; a press on "Game" in the menu bar opens its menu and a release over
// "Deal" deals anew, as F2 does. Anything else changes nothing.
//
// Deals are numbered from 1 along the seed's stream; a result line ends with the
// session's seed and the deal's number (won moves=N time=S seed=S deal=N), which the
// settings seed=S deal=N deal again alone.

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "games/common/stand_in.h"
#include "games/solitaire/klondike_picture.h"
#include "games/solitaire/klondike_settings.h"
#include "games/solitaire/klondike_table.h"

namespace klondike {

constexpr const char* WindowTitle = "Solitaire";

class Session final : public standin::Game {
public:
    // Deals the first deal. With a log path the log is created anew (emptied); a log
    // that cannot be written is reported by LogError() and otherwise ignored.
    explicit Session(const Settings& settings);

    const char* Title() const override { return WindowTitle; }
    int WindowWidth() const override { return settings_.width; }
    int WindowHeight() const override { return WindowHeightPixels; }

    // A new deal from the session's generator; a deal left unwon is logged as abandoned.
    void NewGame() override;

    bool PictureChanged() const override;
    void Paint(standin::Canvas& canvas, bool everything, standin::ChangedRects& changed) override;

    void Mouse(int x, int y, standin::MouseButton button, bool down) override;
    void Key(int virtualKey) override;
    // With new-game-after-ms, a won deal gives way to a new one that long after the win
    // (unless it was the last).
    void Tick(uint32_t elapsedMs) override;

    const standin::ResultLog& Log() const override { return log_; }
    bool WantsClose() const override { return log_.WantsClose(clockMs_); }
    int Progress() const override { return moves_; }

    const Table& GetTable() const { return table_; }
    // Tests: set up a table; the picture follows. Each call counts as a change of the
    // table, so change it through the call itself (EditTable() = table).
    Table& EditTable();
    const Geometry& GetGeometry() const { return geometry_; }
    const Settings& GetSettings() const { return settings_; }
    int Moves() const { return moves_; }
    int FinishedDeals() const { return log_.Finished(); }
    int DealNumber() const { return dealNumber_; }  // the deal on the table, along the seed's stream
    // The table as it lay when the latest deal finished: an abandoned deal's table is
    // gone from the window by the time its result is reported.
    const Table& FinishedTable() const { return finishedTable_; }
    bool MenuOpen() const { return menuOpen_; }

private:
    // What the press took hold of.
    struct Hold {
        enum Kind : uint8_t { Nothing, Stock, FaceDownTop, Card, Menu } kind = Nothing;
        Source source{};
        int column = 0;
    };
    Hold HoldAt(int x, int y) const;
    void Release(const Hold& hold, int x, int y);
    void Moved();
    void Finish(const char* outcome);
    // What a region shows, as a short list of small numbers (pile sizes, cards), to
    // repaint only the regions that changed: 52 cards and two sizes at most, zeros after
    // them, so that two contents compare as whole records.
    struct RegionContent {
        uint8_t count = 0;
        uint8_t values[55]{};
        bool operator==(const RegionContent& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
        void Add(int value) { values[count++] = uint8_t(value); }
    };
    static_assert(sizeof(RegionContent) == 56);
    void ContentOf(int region, RegionContent& content) const;
    int FirstChangedRow(int k, const RegionContent& was, const RegionContent& now) const;
    static int StockSteps(const RegionContent& stock);
    standin::Rect TopRowExtent(int region, const RegionContent& content) const;
    // Where a region lies: all it paints stays inside.
    standin::Rect RegionRect(int region) const;

    Settings settings_;
    std::mt19937 rng_;
    Table table_;
    Table finishedTable_;
    Geometry geometry_;
    Hold hold_;
    bool menuOpen_ = false;
    bool finishedDeal_ = false;  // this deal was won
    uint64_t wonAtMs_ = 0;
    int moves_ = 0;
    int dealNumber_ = 1;
    uint64_t clockMs_ = 0;
    uint64_t dealStartMs_ = 0;
    bool paintedOnce_ = false;
    bool paintedMenuOpen_ = false;
    int paintedBottom_[Columns] = {};   // felt below a column's cards is repainted down to here
    static constexpr int Regions = 14;  // stock, waste, four foundations, seven columns, the menu bar
    RegionContent painted_[Regions];
    // Counts what may change the picture (moves, deals, edits, the menu, paints), and the count
    // PictureChanged last answered at, with its answer.
    uint64_t changes_ = 0;
    mutable uint64_t checkedChanges_ = ~uint64_t(0);
    mutable bool changedAnswer_ = true;
    standin::ResultLog log_;
};

}  // namespace klondike
