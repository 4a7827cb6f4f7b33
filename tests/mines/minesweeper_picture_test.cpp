// The stand-in game's picture against Lusmoor's reader: whatever the game shows, the
// reader must read exactly that, at every screen depth and wherever the window stands.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "games/mines/mines_session.h"
#include "mines/field_reader.h"
#include "tests/support/test_screen.h"

using namespace framework;
using namespace mines;

namespace ms = minesweeper;

namespace {

constexpr uint32_t ClassicColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

std::vector<uint32_t> PaintOf(const ms::Session& session) {
    std::vector<uint32_t> pixels(size_t(session.WindowWidth()) * size_t(session.WindowHeight()), 0x123456);
    ms::Canvas canvas{pixels.data(), session.WindowWidth(), session.WindowHeight(), session.WindowWidth()};
    session.Paint(canvas);
    return pixels;
}

struct Reading {
    ReadOutcome outcome;
    MineGrid grid;
};

// The window painted onto a teal desktop at (left, top), read back through a frame.
Reading ReadPicture(const ms::Session& session, int32_t depth, int32_t left, int32_t top) {
    const int32_t w = session.WindowWidth(), h = session.WindowHeight();
    const std::vector<uint32_t> pixels = PaintOf(session);
    TestScreen screen(left + w + 9, top + h + 5, depth, 4);
    screen.Fill(0x008080);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) screen.Set(left + x, top + y, pixels[size_t(y) * size_t(w) + size_t(x)]);
    Reading reading;
    std::memset(&reading.grid, 0x5a, sizeof reading.grid);
    reading.outcome = ReadBoard(WindowRect{left, top, left + w, top + h}, screen.Frame(), reading.grid);
    return reading;
}

// What the reader must find, worked out from the game's own state: visiting from the
// bottom-right, a covered or flagged cell is covered, an open cell its number, another
// mine of a lost board a black centre on grey (7), and the mine that went off ends it.
void ExpectReading(const ms::Session& session, int32_t depth, int32_t left, int32_t top) {
    const ms::Board& board = session.GetBoard();
    const Reading reading = ReadPicture(session, depth, left, top);
    SCOPED_TRACE(testing::Message() << "depth " << depth << " at " << left << "," << top);
    ASSERT_NE(reading.outcome, ReadOutcome::NoField);
    EXPECT_EQ(reading.grid.cols, board.Cols());
    EXPECT_EQ(reading.grid.rows, board.Rows());
    for (int r = board.Rows(); r >= 1; --r) {
        for (int c = board.Cols(); c >= 1; --c) {
            const MineCell got = reading.grid.cells[CellIndex(r, c)];
            switch (board.Look(r, c)) {
            case ms::CellLook::Covered:
            case ms::CellLook::Flagged: ASSERT_EQ(got, CellCovered) << r << "," << c; break;
            case ms::CellLook::Open: ASSERT_EQ(got, board.Adjacent(r, c)) << r << "," << c; break;
            case ms::CellLook::Mine: ASSERT_EQ(got, 7) << r << "," << c; break;
            case ms::CellLook::ExplodedMine: ASSERT_EQ(reading.outcome, ReadOutcome::Exploded); return;
            }
        }
    }
    EXPECT_EQ(reading.outcome, ReadOutcome::Complete);
}

void Click(ms::Session& session, int row, int col) {
    const int x = ms::CellLeft(col) + 8, y = ms::CellTop(row) + 8;
    session.Mouse(x, y, ms::MouseButton::Left, true);
    session.Mouse(x, y, ms::MouseButton::Left, false);
}
void Flag(ms::Session& session, int row, int col) {
    session.Mouse(ms::CellLeft(col) + 8, ms::CellTop(row) + 8, ms::MouseButton::Right, true);
}

// Opens safe cells in reading order until `count` cells were clicked or the game ends.
void OpenSafeCells(ms::Session& session, int count) {
    const ms::Board& board = session.GetBoard();
    for (int r = 1; r <= board.Rows() && count > 0; ++r)
        for (int c = 1; c <= board.Cols() && count > 0; ++c)
            if (!board.HasMine(r, c) && board.Look(r, c) == ms::CellLook::Covered && !board.Finished()) {
                Click(session, r, c);
                --count;
            }
}

ms::Settings Level(ms::Level level, int cols, int rows, int mines, uint32_t seed) {
    ms::Settings s;
    s.level = level, s.cols = cols, s.rows = rows, s.mines = mines, s.seed = seed;
    return s;
}

// Cells showing every number 1 to 8: eight neighbourhoods that do not touch, with 8, 7,
// ... 1 of their neighbours mined, their middle cells opened and a few flags set.
void AllNumbers(ms::Session& session) {
    std::vector<ms::CellRef> mines;
    const int ring[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    for (int k = 0; k < 8; ++k) {
        const int r = k < 4 ? 2 : 6, c = 2 + 4 * (k % 4);
        for (int i = 0; i < 8 - k; ++i) mines.push_back({r + ring[i][0], c + ring[i][1]});
    }
    session.NewGameWithMines(mines);
    for (int k = 0; k < 8; ++k) Click(session, k < 4 ? 2 : 6, 2 + 4 * (k % 4));
    Flag(session, 1, 1);
    Flag(session, 9, 16);
}

TEST(MinesPicture, ReaderReadsWhatTheGameShows) {
    struct Position {
        const char* what;
        ms::Settings settings;
        void (*play)(ms::Session&);
    };
    const Position positions[] = {
        {"fresh beginner", Level(ms::Level::Beginner, 9, 9, 10, 3), [](ms::Session&) {}},
        {"beginner, a few cells open", Level(ms::Level::Beginner, 9, 9, 10, 5),
         [](ms::Session& s) { OpenSafeCells(s, 4); }},
        {"every number, with flags", Level(ms::Level::Custom, 16, 9, 36, 1), AllNumbers},
        {"expert won, mines flagged", Level(ms::Level::Expert, 30, 16, 99, 11),
         [](ms::Session& s) { OpenSafeCells(s, 30 * 16); }},
        {"intermediate lost", Level(ms::Level::Intermediate, 16, 16, 40, 2),
         [](ms::Session& s) {
             OpenSafeCells(s, 3);
             const ms::Board& b = s.GetBoard();
             for (int r = b.Rows(); r >= 1; --r)
                 for (int c = 1; c <= b.Cols(); ++c)
                     if (b.HasMine(r, c) && !b.Finished()) Click(s, r, c);
         }},
        {"lost on the top row, other mines shown below it", Level(ms::Level::Beginner, 9, 9, 10, 1),
         [](ms::Session& s) {
             s.NewGameWithMines({{1, 5}, {9, 9}, {9, 1}, {5, 5}});
             Click(s, 9, 5);
             Click(s, 1, 5);
         }},
        {"largest field", Level(ms::Level::Custom, 30, 24, 120, 8), [](ms::Session& s) { OpenSafeCells(s, 12); }},
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(p.what);
        ms::Session session(p.settings);
        p.play(session);
        for (int32_t depth : {32, 24, 16, 15, 8}) {
            ExpectReading(session, depth, 37, 23);
            if (HasFatalFailure()) return;
        }
        ExpectReading(session, 32, 0, 0);
        ExpectReading(session, 16, 500, 301);
    }
}

// A kept canvas repainted with only what changed looks, after every step of real play
// (clicks, presses on the face, the timer, flags, new games), exactly like a fresh
// paint of the whole window; and every changed pixel lies inside a rectangle the
// session named.
TEST(MinesPicture, RepaintingWhatChangedEqualsPaintingEverything) {
    for (const ms::Settings& settings :
         {Level(ms::Level::Beginner, 9, 9, 10, 4), Level(ms::Level::Expert, 30, 16, 99, 7)}) {
        ms::Session session(settings);
        const int w = session.WindowWidth(), h = session.WindowHeight();
        std::vector<uint32_t> kept(size_t(w) * size_t(h), 0x123456);
        ms::Canvas canvas{kept.data(), w, h, w};
        standin::ChangedRects changed;
        session.Paint(canvas, true, changed);
        uint32_t state = 12345;
        auto next = [&state](int n) {
            state = state * 1103515245u + 12345u;
            return int((state >> 16) % uint32_t(n));
        };
        for (int step = 0; step < 600; ++step) {
            const int r = 1 + next(session.GetBoard().Rows()), c = 1 + next(session.GetBoard().Cols());
            switch (next(6)) {
            case 0: session.Mouse(ms::CellLeft(c) + 8, ms::CellTop(r) + 8, ms::MouseButton::Right, true); break;
            case 1: session.Tick(uint32_t(next(1500))); break;
            case 2: session.Mouse(ms::FaceX(settings.cols), ms::FaceY, ms::MouseButton::Left, next(2) == 0); break;
            default:
                session.Mouse(ms::CellLeft(c) + 8, ms::CellTop(r) + 8, ms::MouseButton::Left, true);
                if (next(4) != 0) session.Mouse(ms::CellLeft(c) + 8, ms::CellTop(r) + 8, ms::MouseButton::Left, false);
                break;
            }
            const std::vector<uint32_t> before = kept;
            changed.Clear();
            session.Paint(canvas, false, changed);
            ASSERT_EQ(kept, PaintOf(session)) << "step " << step;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (kept[size_t(y * w + x)] == before[size_t(y * w + x)] || changed.everything) continue;
                    bool named = false;
                    for (int i = 0; i < changed.count; ++i) named = named || changed.rects[i].Contains(x, y);
                    ASSERT_TRUE(named) << "pixel " << x << "," << y << " changed unannounced at step " << step;
                }
        }
    }
}

// The picture keeps to the 16 classic colours, so that a 256-colour screen shows it
// exactly, in every state of the face and the board.
TEST(MinesPicture, OnlyClassicColours) {
    ms::Session session(Level(ms::Level::Custom, 16, 9, 36, 1));
    auto check = [&](const char* what) {
        const std::vector<uint32_t> pixels = PaintOf(session);
        for (size_t i = 0; i < pixels.size(); ++i) {
            bool classic = false;
            for (uint32_t c : ClassicColours) classic |= pixels[i] == c;
            ASSERT_TRUE(classic) << what << ": colour " << std::hex << pixels[i] << std::dec << " at "
                                 << i % size_t(session.WindowWidth()) << "," << i / size_t(session.WindowWidth());
        }
    };
    check("fresh");
    AllNumbers(session);
    check("numbers and flags");
    session.Mouse(ms::CellLeft(9) + 3, ms::CellTop(9) + 3, ms::MouseButton::Left, true);
    check("cell pressed");
    session.Mouse(ms::FaceX(16), ms::FaceY, ms::MouseButton::Left, true);
    check("face pressed");
    session.Mouse(0, 0, ms::MouseButton::Left, false);
    Click(session, 2, 1);
    ASSERT_EQ(session.GetBoard().State(), ms::BoardState::Lost);
    check("lost");
    session.Tick(12345);
    check("lost, later");
}

// The probes the reader takes, seen on the picture itself: (0, 0) of a square is white
// only when covered; the exploded mine's ground is red at (1, 1), the others grey.
TEST(MinesPicture, ProbePointsOfTheSquare) {
    ms::Session session(ms::Settings{});
    session.NewGameWithMines({{1, 1}, {3, 3}, {9, 9}});
    Flag(session, 9, 9);
    Click(session, 1, 2);
    Click(session, 3, 3);
    const std::vector<uint32_t> pixels = PaintOf(session);
    const int w = session.WindowWidth();
    auto at = [&](int row, int col, int dx, int dy) {
        return pixels[size_t(ms::CellTop(row) + dy) * size_t(w) + size_t(ms::CellLeft(col) + dx)];
    };
    EXPECT_EQ(at(5, 5, 0, 0), 0xffffffu);  // covered
    EXPECT_EQ(at(9, 9, 0, 0), 0xffffffu);  // flagged
    EXPECT_EQ(at(1, 2, 0, 0), 0x808080u);  // opened
    EXPECT_EQ(at(1, 2, 9, 8), 0x0000ffu);  // a 1
    EXPECT_EQ(at(3, 3, 9, 8), 0x000000u);  // the mine that went off...
    EXPECT_EQ(at(3, 3, 1, 1), 0xff0000u);  // ...on red ground
    EXPECT_EQ(at(1, 1, 9, 8), 0x000000u);  // another mine...
    EXPECT_EQ(at(1, 1, 1, 1), 0xc0c0c0u);  // ...on grey ground
    EXPECT_EQ(session.WindowWidth(), 170);
    EXPECT_EQ(session.WindowHeight(), 251);
}

}  // namespace
