#include "games/solitaire/klondike_session.h"

#include <algorithm>

#include "games/common/drawing.h"

namespace klondike {

namespace {

constexpr int MenuRegion = 13;
constexpr int BackCode = 52;  // a face-down card, beside the cards' codes 0 to 51

bool Overlap(const standin::Rect& a, const standin::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

Session::Session(const Settings& settings) : settings_(settings), rng_(settings.seed), log_(settings) {
    geometry_ = Geometry{ColumnPitch(settings_.width), WindowHeightPixels};
    SkipDeals(rng_, settings_.firstDeal - 1);
    table_.Deal(rng_);
    dealNumber_ = settings_.firstDeal;
}

void Session::NewGame() {
    ++changes_;
    if (log_.Closing()) return;
    if (!finishedDeal_) Finish("abandoned");
    if (log_.Closing()) return;
    table_.Deal(rng_);
    ++dealNumber_;
    finishedDeal_ = false;
    moves_ = 0;
    dealStartMs_ = clockMs_;
    hold_ = Hold{};
    menuOpen_ = false;
}

Table& Session::EditTable() {
    ++changes_;
    return table_;
}

void Session::Finish(const char* outcome) {
    finishedTable_ = table_;
    log_.Record(std::string(outcome) + " moves=" + std::to_string(moves_) +
                    " time=" + std::to_string((clockMs_ - dealStartMs_) / 1000) +
                    " seed=" + std::to_string(settings_.seed) + " deal=" + std::to_string(dealNumber_),
                clockMs_);
}

void Session::Moved() {
    ++changes_;
    ++moves_;
    if (!finishedDeal_ && table_.Won()) {
        finishedDeal_ = true;
        wonAtMs_ = clockMs_;
        Finish("won");
    }
}

Session::Hold Session::HoldAt(int x, int y) const {
    Hold h;
    if (MenuGameItem.Contains(x, y)) {
        h.kind = Hold::Menu;
        return h;
    }
    if (geometry_.StockTop(table_).Contains(x, y)) {
        h.kind = Hold::Stock;
        return h;
    }
    if (!table_.Waste().empty() && geometry_.WasteTop(table_).Contains(x, y)) {
        h.kind = Hold::Card;
        h.source = {Source::Waste, 0, 0};
        return h;
    }
    for (int p = 0; p < Foundations; ++p) {
        if (!table_.Foundation(p).empty() && geometry_.FoundationSpot(table_, p).Contains(x, y)) {
            h.kind = Hold::Card;
            h.source = {Source::Foundation, p, 0};
            return h;
        }
    }
    for (int k = 0; k < Columns; ++k) {
        const Column& c = table_.ColumnAt(k);
        const int fd = int(c.faceDown.size());
        // The topmost card under the point: the face-up ones from the top down, then a
        // face-down top card with nothing on it.
        for (int j = int(c.faceUp.size()) - 1; j >= 0; --j) {
            if (geometry_.CardAt(CardLeft(geometry_.pitch, k), geometry_.ColumnCardTop(c, fd + j)).Contains(x, y)) {
                h.kind = Hold::Card;
                h.source = {Source::Column, k, j};
                return h;
            }
        }
        if (c.faceUp.empty() && fd > 0 &&
            geometry_.CardAt(CardLeft(geometry_.pitch, k), geometry_.ColumnCardTop(c, fd - 1)).Contains(x, y)) {
            h.kind = Hold::FaceDownTop;
            h.column = k;
            return h;
        }
    }
    return h;
}

void Session::Release(const Hold& hold, int x, int y) {
    switch (hold.kind) {
    case Hold::Nothing: return;
    case Hold::Menu:
        if (MenuDealItem.Contains(x, y)) NewGame();
        return;
    case Hold::Stock:
        if (geometry_.StockTop(table_).Contains(x, y) && table_.Draw()) Moved();
        return;
    case Hold::FaceDownTop: {
        const Column& c = table_.ColumnAt(hold.column);
        const standin::Rect top = geometry_.CardAt(CardLeft(geometry_.pitch, hold.column),
                                                   geometry_.ColumnCardTop(c, int(c.faceDown.size()) - 1));
        if (top.Contains(x, y) && table_.TurnUp(hold.column)) Moved();
        return;
    }
    case Hold::Card: break;
    }
    for (int p = 0; p < Foundations; ++p) {
        if (geometry_.FoundationSpot(table_, p).Contains(x, y)) {
            if (table_.ToFoundation(hold.source, p)) Moved();
            return;
        }
    }
    for (int k = 0; k < Columns; ++k) {
        if (geometry_.ColumnSpot(table_, k).Contains(x, y)) {
            if (table_.ToColumn(hold.source, k)) Moved();
            return;
        }
    }
}

void Session::Mouse(int x, int y, standin::MouseButton button, bool down) {
    if (log_.Closing() || button != standin::MouseButton::Left) return;
    if (down) {
        hold_ = HoldAt(x, y);
        if (hold_.kind == Hold::Menu) menuOpen_ = true, ++changes_;
        // A won deal takes nothing but a new deal.
        if (finishedDeal_ && hold_.kind != Hold::Menu) hold_ = Hold{};
        return;
    }
    const Hold hold = hold_;
    hold_ = Hold{};
    if (menuOpen_) menuOpen_ = false, ++changes_;
    Release(hold, x, y);
}

void Session::Key(int virtualKey) {
    if (virtualKey == standin::KeyF2) NewGame();
}

void Session::Tick(uint32_t elapsedMs) {
    clockMs_ += elapsedMs;
    const int after = settings_.newGameAfterMs;
    if (after != standin::NewGameOwnWay && finishedDeal_ && !log_.Closing() && clockMs_ - wonAtMs_ >= uint64_t(after))
        NewGame();
}

void Session::ContentOf(int region, RegionContent& content) const {
    content = RegionContent{};
    auto cards = [&content](const std::vector<Card>& pile) {
        content.Add(int(pile.size()));
        for (const Card& c : pile) content.Add(c.suit * 13 + c.rank);
    };
    if (region == 0) {
        content.Add(int(table_.Stock().size()));
    } else if (region == 1) {
        content.Add(table_.FanCount());
        cards(table_.Waste());
    } else if (region < 6) {
        const auto& f = table_.Foundation(region - 2);
        content.Add(int(f.size()));
        if (!f.empty()) content.Add(f.back().suit * 13 + f.back().rank);
    } else if (region < MenuRegion) {
        const Column& c = table_.ColumnAt(region - 6);
        content.Add(int(c.faceDown.size()));
        cards(c.faceUp);
    } else {
        content.Add(menuOpen_ ? 1 : 0);
    }
}

// Only a move, a new deal, an edit, the menu opening or closing and a paint change what
// the answer compares, so it is worked out again only after one of them.
bool Session::PictureChanged() const {
    if (checkedChanges_ == changes_) return changedAnswer_;
    checkedChanges_ = changes_;
    changedAnswer_ = !paintedOnce_;
    RegionContent content;
    for (int r = 0; r < Regions && !changedAnswer_; ++r) {
        ContentOf(r, content);
        changedAnswer_ = !(content == painted_[r]);
    }
    return changedAnswer_;
}

// The highest row of column k that differs between two contents of it: the top of the
// first card that is not the same card (or back) at the same place; the rows above show
// the same strips of the same cards.
int Session::FirstChangedRow(int k, const RegionContent& was, const RegionContent& now) const {
    auto image = [](const RegionContent& c, int i) {
        return i < c.values[0] ? BackCode : int(c.values[2 + i - c.values[0]]);
    };
    const int before = was.values[0] + was.values[1], after = now.values[0] + now.values[1];
    int same = 0;
    while (same < before && same < after && image(was, same) == image(now, same)) ++same;
    return geometry_.ColumnCardTop(table_.ColumnAt(k), same);
}

// The stock's look: empty (-1), or how many cards show beneath its top card.
int Session::StockSteps(const RegionContent& stock) {
    return stock.values[0] == 0 ? -1 : DepthSteps(stock.values[0] - 1);
}

// What a top-row region's picture covers for a content of it, from the region's
// top-left corner: the cards beneath the top one step down and to the right, and the
// waste fans its latest draw.
standin::Rect Session::TopRowExtent(int region, const RegionContent& c) const {
    const standin::Rect r = geometry_.TopRowRegion(region < 2 ? region : region + 1);
    int steps = 0, fan = 1;
    if (region == 0) {
        steps = std::max(StockSteps(c), 0);
    } else if (region == 1) {
        if (c.values[1] == 0) return {r.x, r.y, 0, 0};
        fan = c.values[0];
        steps = DepthSteps(c.values[1] - fan);
    } else if (c.values[0] > 0) {
        steps = DepthSteps(c.values[0] - 1);
    }
    return {r.x, r.y, 2 * steps + FanGap * (fan - 1) + CardWidth, steps + fan - 1 + CardHeight};
}

standin::Rect Session::RegionRect(int region) const {
    if (region == MenuRegion) return {0, 0, settings_.width, FeltTop};
    if (region < 6) return geometry_.TopRowRegion(region < 2 ? region : region + 1);
    return geometry_.ColumnRegion(region - 6);
}

void Session::Paint(standin::Canvas& canvas, bool everything, standin::ChangedRects& changed) {
    ++changes_;
    if (!paintedOnce_) everything = true;
    if (everything) {
        standin::Fill(canvas, 0, 0, canvas.width, canvas.height, standin::colour::Green);
        changed.AddEverything();
    }
    // The open menu lies over the table: once it closes, the felt and the regions it
    // covered are painted again.
    const bool menuClosed = !everything && paintedMenuOpen_ && !menuOpen_;
    if (menuClosed) {
        standin::Fill(canvas, MenuBox.x, MenuBox.y, MenuBox.w, MenuBox.h, standin::colour::Green);
        changed.Add(MenuBox);
    }
    bool underMenu = false;  // something the open menu lies over was painted
    RegionContent content;
    for (int r = 0; r < Regions; ++r) {
        ContentOf(r, content);
        const bool uncovered = menuClosed && Overlap(RegionRect(r), MenuBox);
        if (!everything && !uncovered && content == painted_[r]) continue;
        standin::Rect rect;
        if (r == MenuRegion) {
            PaintMenuBar(canvas, settings_.width, menuOpen_);
            rect = RegionRect(r);
        } else if (r < 6) {
            // Within the larger of the pictures before and now; a stock that only grew
            // thinner by a few cards looks the same.
            const int column = r < 2 ? r : r + 1;
            rect = geometry_.TopRowRegion(column);
            if (!everything && !uncovered) {
                if (r == 0 && StockSteps(painted_[r]) == StockSteps(content)) {
                    painted_[r] = content;
                    continue;
                }
                const standin::Rect was = TopRowExtent(r, painted_[r]), now = TopRowExtent(r, content);
                rect.w = std::max(was.w, now.w), rect.h = std::max(was.h, now.h);
            }
            standin::Canvas within{canvas.pixels, std::min(canvas.width, rect.x + rect.w),
                                   std::min(canvas.height, rect.y + rect.h), canvas.pitch};
            PaintTopRow(within, geometry_, table_, column);
        } else {
            // From the first card that looks different down to the lower of the column's
            // bottom before and now.
            const int k = r - 6;
            const standin::Rect spot = geometry_.ColumnSpot(table_, k);
            const int bottom = spot.y + spot.h;
            const int fill = everything || bottom > paintedBottom_[k] ? bottom : paintedBottom_[k];
            const int from = everything || uncovered ? TableauTop : FirstChangedRow(k, painted_[r], content);
            PaintColumn(canvas, geometry_, table_, k, from, fill);
            paintedBottom_[k] = bottom;
            rect = {spot.x, from, spot.w, fill - from};
        }
        painted_[r] = content;
        changed.Add(rect);
        underMenu = underMenu || Overlap(rect, MenuBox);
    }
    if (menuOpen_ && (everything || !paintedMenuOpen_ || underMenu)) {
        PaintMenu(canvas);
        changed.Add(MenuBox);
    }
    paintedOnce_ = true;
    paintedMenuOpen_ = menuOpen_;
}

}  // namespace klondike
