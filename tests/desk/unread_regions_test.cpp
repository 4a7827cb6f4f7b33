// What a window shows around its game for the person at the screen (the frame and
// caption the desk draws, the menu bars, the checkers window's title, indicator label
// and status line) lies where no reader looks: with those parts scribbled over, every
// reader reads exactly what it read without, at every depth, over games in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "checkers/board_reader.h"
#include "desk.h"
#include "desk_platform.h"
#include "games/checkers/draughts_session.h"
#include "games/desk/game_on_desk.h"
#include "games/solitaire/klondike_session.h"
#include "mines/field_reader.h"
#include "solitaire/table_reader.h"
#include "tests/solitaire/table_screen.h"
#include "tests/support/mines_on_desk.h"

namespace {

constexpr int32_t Depths[] = {8, 15, 16, 24, 32};

// Colours the readers look for, each a whole scribble of its own: a reader that probed
// a scribbled point would meet one of them sooner or later.
constexpr uint32_t Scribbles[] = {
    0xffffff, 0x000000, 0xc0c0c0, 0x808080, 0x008000, 0x078707, 0x0000ff, 0xff0000,
    0xdcdcd8, 0xcc0808, 0xd4d4c4, 0x9c3808, 0xf8f49c, 0x2e5e34, 0xd0d0d0, 0xc00000,
};

struct Screen {
    desk::Desk& d = desk::TheDesk();

    framework::ScreenFrame Frame(framework::ColourNormalisation normalisation) const {
        const desk::ScreenConfig& c = d.Screen();
        framework::ScreenFrame frame =
            framework::FrameOverBuffer(d.Bytes(), c.width, c.height, d.Pitch(), c.depth, normalisation);
        for (int i = 0; i < 256; ++i) {
            const PALETTEENTRY& e = desk::DeskPlatform(d).Palette()[i];
            frame.palette[i] = framework::PaletteColour{e.peRed, e.peGreen, e.peBlue, 0};
        }
        return frame;
    }

    // `colour` as the screen's depth stores it; at 8 bits the nearest palette entry.
    std::vector<uint8_t> Encoded(uint32_t colour) const {
        const uint32_t r = colour >> 16 & 0xff, g = colour >> 8 & 0xff, b = colour & 0xff;
        switch (d.Screen().depth) {
        case 8: {
            int best = 0, bestDistance = 1 << 30;
            for (int i = 0; i < 256; ++i) {
                const PALETTEENTRY& e = desk::DeskPlatform(d).Palette()[i];
                const int dr = int(e.peRed) - int(r), dg = int(e.peGreen) - int(g), db = int(e.peBlue) - int(b);
                if (dr * dr + dg * dg + db * db < bestDistance) bestDistance = dr * dr + dg * dg + db * db, best = i;
            }
            return {uint8_t(best)};
        }
        case 15: {
            const uint32_t w = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
            return {uint8_t(w), uint8_t(w >> 8)};
        }
        case 16: {
            const uint32_t w = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
            return {uint8_t(w), uint8_t(w >> 8)};
        }
        case 24: return {uint8_t(b), uint8_t(g), uint8_t(r)};
        default: return {uint8_t(b), uint8_t(g), uint8_t(r), 0};
        }
    }

    // Calls `span(bytes, count)` for every row of `rects` on the screen, clipped to it.
    template <typename Span>
    void ForEachSpan(const std::vector<RECT>& rects, Span span) {
        const int32_t bytesPerPixel = (d.Screen().depth + 7) / 8;
        for (const RECT& r : rects) {
            const int32_t x0 = std::max<int32_t>(r.left, 0), x1 = std::min<int32_t>(r.right, d.Screen().width);
            for (int32_t y = std::max<int32_t>(r.top, 0); y < std::min<int32_t>(r.bottom, d.Screen().height); ++y)
                if (x0 < x1)
                    span(d.Bytes() + size_t(y) * size_t(d.Pitch()) + size_t(x0) * size_t(bytesPerPixel),
                         size_t(x1 - x0) * size_t(bytesPerPixel));
        }
    }

    // Reads the screen as it is and with `rects` scribbled over, by random bytes and by
    // each colour of Scribbles in turn; `read` gives a reading that compares with ==.
    // Leaves the screen as it found it.
    template <typename Read>
    void ExpectUnread(const std::vector<RECT>& rects, Read read) {
        const auto clean = read();
        std::vector<uint8_t> kept;
        ForEachSpan(rects, [&](uint8_t* p, size_t n) { kept.insert(kept.end(), p, p + n); });
        // A pattern a screen row long and more; random bytes go to each span from a place
        // of its own.
        const size_t rowBytes = size_t(d.Screen().width) * size_t((d.Screen().depth + 7) / 8);
        std::vector<uint8_t> pattern(rowBytes + 4096);
        std::mt19937 rng(uint32_t(d.NowMs()));
        for (size_t which = 0; which <= std::size(Scribbles); ++which) {
            if (which == 0) {
                for (uint8_t& byte : pattern) byte = uint8_t(rng());
            } else {
                const std::vector<uint8_t> colour = Encoded(Scribbles[which - 1]);
                for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = colour[i % colour.size()];
            }
            size_t span = 0;
            ForEachSpan(rects, [&](uint8_t* p, size_t n) {
                const size_t shift = which == 0 ? span++ * 37 % 4096 : 0;
                std::memcpy(p, pattern.data() + shift, n);
            });
            const auto scribbled = read();
            size_t at = 0;
            ForEachSpan(rects, [&](uint8_t* p, size_t n) { std::memcpy(p, kept.data() + at, n), at += n; });
            ASSERT_TRUE(scribbled == clean) << "scribble " << which;
        }
    }
};

RECT OnScreen(HWND window, standin::Rect r) {
    const RECT& outer = desk::TheDesk().Find(window)->outer;
    return RECT{outer.left + r.x, outer.top + r.y, outer.left + r.x + r.w, outer.top + r.y + r.h};
}

framework::WindowRect RectOf(HWND window) {
    const RECT& o = desk::TheDesk().Find(window)->outer;
    return {o.left, o.top, o.right, o.bottom};
}

// The frame and caption the desk draws around `window`, and the game's own `parts`.
std::vector<RECT> Dressing(HWND window, std::initializer_list<standin::Rect> parts) {
    const RECT& o = desk::TheDesk().Find(window)->outer;
    const int w = o.right - o.left, h = o.bottom - o.top;
    const POINT client = desk::TheDesk().ClientOffset(window);
    std::vector<RECT> rects = {OnScreen(window, {0, 0, w, client.y}), OnScreen(window, {0, 0, client.x, h}),
                               OnScreen(window, {w - desk::FrameWidth, 0, desk::FrameWidth, h}),
                               OnScreen(window, {0, h - desk::FrameWidth, w, desk::FrameWidth})};
    for (const standin::Rect& part : parts) rects.push_back(OnScreen(window, part));
    return rects;
}

void ResetDesk(int32_t depth) {
    desk::ScreenConfig screen;
    screen.depth = depth;
    screen.pitch = 800 * ((depth + 7) / 8) + 12;
    desk::TheDesk().Reset(screen);
}

void ClickAt(int32_t x, int32_t y, int32_t toX, int32_t toY) {
    INPUT press{}, release{};
    press.type = release.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SetCursorPos(x, y);
    SendInput(1, &press, sizeof(INPUT));
    SetCursorPos(toX, toY);
    SendInput(1, &release, sizeof(INPUT));
}

struct MineReading {
    mines::ReadOutcome outcome;
    mines::MineGrid grid;
    bool operator==(const MineReading& o) const {
        return outcome == o.outcome && std::memcmp(&grid, &o.grid, sizeof grid) == 0;
    }
};

TEST(UnreadRegions, MineFieldReader) {
    for (int32_t depth : Depths) {
        SCOPED_TRACE(depth);
        ResetDesk(depth);
        minesweeper::Settings settings;
        settings.level = minesweeper::Level::Intermediate;
        settings.cols = 16, settings.rows = 16, settings.mines = 40;
        settings.seed = 3;
        MinesOnDesk game(settings, 41, 29);
        Screen screen;
        const std::vector<RECT> rects = Dressing(game.Window(), {minesweeper::CaptionStrip(16)});
        auto read = [&] {
            MineReading r;
            std::memset(&r, 0x5a, sizeof r);
            r.outcome =
                mines::ReadBoard(RectOf(game.Window()), screen.Frame(framework::ColourNormalisation::Raw), r.grid);
            return r;
        };
        std::mt19937 rng(5);
        int complete = 0, exploded = 0;
        for (int step = 0; step < 120; ++step) {
            const int row = 1 + int(rng() % 16), col = 1 + int(rng() % 16);
            const int x = minesweeper::CellLeft(col) + 8, y = minesweeper::CellTop(row) + 8;
            if (step % 7 == 3) {
                game.Session().Mouse(x, y, standin::MouseButton::Right, true);  // a flag
                desk::TheDesk().Invalidate(game.Window());
            } else {
                const RECT& o = desk::TheDesk().Find(game.Window())->outer;
                ClickAt(o.left + x, o.top + y, o.left + x, o.top + y);
            }
            desk::TheDesk().Compose();
            const MineReading clean = read();
            complete += clean.outcome == mines::ReadOutcome::Complete;
            exploded += clean.outcome == mines::ReadOutcome::Exploded;
            screen.ExpectUnread(rects, read);
            if (game.Session().GetBoard().State() != minesweeper::BoardState::Playing) game.NewGame();
        }
        EXPECT_GT(complete, 0);
        EXPECT_GT(exploded, 0);
    }
}

struct TableReading {
    bool read;
    solitaire::SolitairePosition position;
    solitaire::TableLayout layout;
    bool operator==(const TableReading& o) const {
        return read == o.read && std::memcmp(&position, &o.position, sizeof position) == 0 &&
               std::memcmp(&layout, &o.layout, sizeof layout) == 0;
    }
};

TEST(UnreadRegions, SolitaireTableReader) {
    const std::vector<klondike::Table> tables = table_test::TablesFromPlay(4, 23);
    for (int32_t depth : Depths) {
        SCOPED_TRACE(depth);
        ResetDesk(depth);
        klondike::Settings settings;
        settings.width = 700;
        klondike::Session session(settings);
        desk::GameOnDesk front(session, 37, 23);
        Screen screen;
        const std::vector<RECT> rects = Dressing(front.Window(), {{0, 0, settings.width, klondike::FeltTop}});
        auto read = [&] {
            TableReading r;
            std::memset(&r, 0x5a, sizeof r);
            r.read = solitaire::ReadTable(
                RectOf(front.Window()), screen.Frame(framework::ColourNormalisation::LowBitsSet), r.position, r.layout);
            return r;
        };
        for (size_t i = 0; i < tables.size(); ++i) {
            session.EditTable() = tables[i];
            const bool menu = i % 5 == 2;  // the menu open over the table
            if (menu)
                session.Mouse(klondike::MenuGameItem.x + 5, klondike::MenuGameItem.y + 5, standin::MouseButton::Left,
                              true);
            desk::TheDesk().Invalidate(front.Window());
            desk::TheDesk().Compose();
            if (!menu) {
                EXPECT_TRUE(read().read) << "table " << i;
            }
            screen.ExpectUnread(rects, read);
            if (menu) session.Mouse(0, 300, standin::MouseButton::Left, false);
        }
    }
}

struct BoardReading {
    checkers::IndicatorReading indicator;
    bool settled;
    checkers::CheckersPosition position;
    bool operator==(const BoardReading& o) const {
        return indicator == o.indicator && settled == o.settled && position == o.position;
    }
};

TEST(UnreadRegions, CheckersBoardReaderAndIndicator) {
    for (int32_t depth : Depths) {
        for (draughts::Colour colour : {draughts::Colour::Light, draughts::Colour::Red}) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << (colour == draughts::Colour::Red ? " red" : ""));
            ResetDesk(depth);
            draughts::Settings settings;
            settings.colour = colour;
            settings.first = draughts::FirstMove::Alternate;
            settings.seed = uint32_t(depth);
            draughts::Session session(settings);
            desk::GameOnDesk front(session, 43, 31);
            Screen screen;
            const std::vector<RECT> rects =
                Dressing(front.Window(), {draughts::TitleRect, draughts::IndicatorLabelRect, draughts::StatusRect});
            auto read = [&] {
                BoardReading r;
                std::memset(&r, 0x5a, sizeof r);
                const framework::ScreenFrame frame = screen.Frame(framework::ColourNormalisation::Raw);
                r.indicator = checkers::ReadIndicator(RectOf(front.Window()), frame);
                r.settled = checkers::ReadSquares(RectOf(front.Window()), frame, r.position);
                return r;
            };
            std::mt19937 rng(7);
            int toMove = 0, unsettled = 0;
            BoardReading last{};
            // Two games and the start of a third: every phase, both sides' pieces, kings.
            for (int step = 0; step < 20000 && session.FinishedGames() < 2; ++step) {
                if (session.CurrentPhase() == draughts::Phase::PlayerToMove && step % 3 == 0) {
                    draughts::MoveSet moves;
                    session.GetPosition().LegalMoves(moves);
                    const draughts::Move m = moves.moves[rng() % uint32_t(moves.count)];
                    const RECT& o = desk::TheDesk().Find(front.Window())->outer;
                    const standin::Rect from = draughts::SquareRect(m.fromRow, m.fromCol),
                                        to = draughts::SquareRect(m.toRow, m.toCol);
                    ClickAt(o.left + from.x + 19, o.top + from.y + 19, o.left + to.x + 19, o.top + to.y + 19);
                }
                Sleep(10);
                // Every reading new since the step before is checked.
                const BoardReading clean = read();
                if (step > 0 && clean == last) continue;
                last = clean;
                toMove += clean.indicator != checkers::IndicatorReading::NoMove;
                unsettled += !clean.settled;
                screen.ExpectUnread(rects, read);
                if (HasFatalFailure()) return;
            }
            EXPECT_EQ(session.FinishedGames(), 2);
            // The game's colours are not among the 256 of an 8-bit screen, where Dravelo
            // reads nothing useful; elsewhere the readings went through every kind.
            if (depth > 8) {
                EXPECT_GT(toMove, 0);
                EXPECT_GT(unsettled, 0);
            }
        }
    }
}

}  // namespace
