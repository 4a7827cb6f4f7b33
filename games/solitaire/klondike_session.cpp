#include "games/solitaire/klondike_session.h"

#include "games/common/drawing.h"

namespace klondike {

namespace {

constexpr int MenuRegion = 13;

}  // namespace

Session::Session(const Settings& settings) : settings_(settings), rng_(settings.seed), log_(settings) {
    geometry_ = Geometry{ColumnPitch(settings_.width), WindowHeightPixels};
    SkipDeals(rng_, settings_.firstDeal - 1);
    table_.Deal(rng_);
    dealNumber_ = settings_.firstDeal;
}

void Session::NewGame() {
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

Table& Session::EditTable() { return table_; }

void Session::Finish(const char* outcome) {
    finishedTable_ = table_;
    log_.Record(std::string(outcome) + " moves=" + std::to_string(moves_) +
                    " time=" + std::to_string((clockMs_ - dealStartMs_) / 1000) +
                    " seed=" + std::to_string(settings_.seed) + " deal=" + std::to_string(dealNumber_),
                clockMs_);
}

void Session::Moved() {
    ++moves_;
    if (!finishedDeal_ && table_.Won()) {
        finishedDeal_ = true;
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
        if (hold_.kind == Hold::Menu) menuOpen_ = true;
        // A won deal takes nothing but a new deal.
        if (finishedDeal_ && hold_.kind != Hold::Menu) hold_ = Hold{};
        return;
    }
    const Hold hold = hold_;
    hold_ = Hold{};
    menuOpen_ = false;
    Release(hold, x, y);
}

void Session::Key(int virtualKey) {
    if (virtualKey == standin::KeyF2) NewGame();
}

void Session::Tick(uint32_t elapsedMs) { clockMs_ += elapsedMs; }

std::vector<int> Session::RegionContent(int region) const {
    std::vector<int> content;
    auto cards = [&content](const std::vector<Card>& pile) {
        content.push_back(int(pile.size()));
        for (const Card& c : pile) content.push_back(c.suit * 13 + c.rank);
    };
    if (region == 0) {
        content.push_back(int(table_.Stock().size()));
    } else if (region == 1) {
        content.push_back(table_.FanCount());
        cards(table_.Waste());
    } else if (region < 6) {
        const auto& f = table_.Foundation(region - 2);
        content.push_back(int(f.size()));
        if (!f.empty()) content.push_back(f.back().suit * 13 + f.back().rank);
    } else if (region < MenuRegion) {
        const Column& c = table_.ColumnAt(region - 6);
        content.push_back(int(c.faceDown.size()));
        cards(c.faceUp);
    } else {
        content.push_back(menuOpen_ ? 1 : 0);
    }
    return content;
}

bool Session::PictureChanged() const {
    if (!paintedOnce_) return true;
    for (int r = 0; r < Regions; ++r)
        if (RegionContent(r) != painted_[r]) return true;
    return false;
}

void Session::Paint(standin::Canvas& canvas, bool everything, standin::ChangedRects& changed) {
    // The open menu lies over the table: opening or closing it repaints the window.
    if (!paintedOnce_ || menuOpen_ != paintedMenuOpen_) everything = true;
    if (everything) {
        standin::Fill(canvas, 0, 0, canvas.width, canvas.height, standin::colour::Green);
        changed.AddEverything();
    }
    for (int r = 0; r < Regions; ++r) {
        std::vector<int> content = RegionContent(r);
        if (!everything && content == painted_[r]) continue;
        painted_[r] = std::move(content);
        standin::Rect rect;
        if (r == MenuRegion) {
            PaintMenuBar(canvas, settings_.width, menuOpen_);
            rect = {0, 0, settings_.width, FeltTop};
        } else if (r < 6) {
            const int column = r < 2 ? r : r + 1;
            PaintTopRow(canvas, geometry_, table_, column);
            rect = geometry_.TopRowRegion(column);
        } else {
            // Down to the lower of the column's bottom before and now.
            const int k = r - 6;
            const standin::Rect spot = geometry_.ColumnSpot(table_, k);
            const int bottom = spot.y + spot.h;
            const int fill = everything || bottom > paintedBottom_[k] ? bottom : paintedBottom_[k];
            PaintColumn(canvas, geometry_, table_, k, fill);
            paintedBottom_[k] = bottom;
            rect = {spot.x, spot.y, spot.w, fill - spot.y};
        }
        changed.Add(rect);
    }
    if (menuOpen_) PaintMenu(canvas);
    paintedOnce_ = true;
    paintedMenuOpen_ = menuOpen_;
}

}  // namespace klondike
