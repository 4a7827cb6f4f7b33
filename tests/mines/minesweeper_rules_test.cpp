#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "games/mines/mines_session.h"

namespace ms = minesweeper;

namespace {

void Click(ms::Session& session, int x, int y) {
    session.Mouse(x, y, ms::MouseButton::Left, true);
    session.Mouse(x, y, ms::MouseButton::Left, false);
}
void ClickCell(ms::Session& session, int row, int col) { Click(session, ms::CellLeft(col) + 8, ms::CellTop(row) + 8); }
void FlagCell(ms::Session& session, int row, int col) {
    session.Mouse(ms::CellLeft(col) + 3, ms::CellTop(row) + 3, ms::MouseButton::Right, true);
    session.Mouse(ms::CellLeft(col) + 3, ms::CellTop(row) + 3, ms::MouseButton::Right, false);
}
void ClickFace(ms::Session& session) { Click(session, ms::FaceX(session.GetBoard().Cols()), ms::FaceY); }

ms::Settings Custom(int cols, int rows, int mines) {
    ms::Settings s;
    s.level = ms::Level::Custom;
    s.cols = cols;
    s.rows = rows;
    s.mines = mines;
    return s;
}

int CountLooks(const ms::Board& board, ms::CellLook look) {
    int n = 0;
    for (int r = 1; r <= board.Rows(); ++r)
        for (int c = 1; c <= board.Cols(); ++c) n += board.Look(r, c) == look;
    return n;
}

std::vector<ms::CellRef> MinesOf(const ms::Board& board) {
    std::vector<ms::CellRef> mines;
    for (int r = 1; r <= board.Rows(); ++r)
        for (int c = 1; c <= board.Cols(); ++c)
            if (board.HasMine(r, c)) mines.push_back({r, c});
    return mines;
}

std::string TempPath(const char* name) { return testing::TempDir() + name; }

TEST(MinesSettings, GoodSettings) {
    struct Case {
        const char* line;
        ms::Level level;
        int cols, rows, mines;
        uint32_t seed;
        int games;
        const char* log;
        int closeDelayMs;
    };
    const Case cases[] = {
        {"", ms::Level::Beginner, 9, 9, 10, 1, 0, "", 500},
        {"level=intermediate", ms::Level::Intermediate, 16, 16, 40, 1, 0, "", 500},
        {" level=expert  seed=7\tgames=3 ", ms::Level::Expert, 30, 16, 99, 7, 3, "", 500},
        {"cols=12 rows=10 mines=20", ms::Level::Custom, 12, 10, 20, 1, 0, "", 500},
        {"level=custom cols=30 rows=24 mines=719 close-delay-ms=0", ms::Level::Custom, 30, 24, 719, 1, 0, "", 0},
        {"seed=4294967295 log=\"/tmp/with space/r.log\"", ms::Level::Beginner, 9, 9, 10, 4294967295u, 0,
         "/tmp/with space/r.log", 500},
        {"log=C:\\logs\\mines.log", ms::Level::Beginner, 9, 9, 10, 1, 0, "C:\\logs\\mines.log", 500},
    };
    for (const Case& k : cases) {
        ms::Settings s;
        const std::string error = ms::ParseSettings(std::string_view(k.line), s);
        EXPECT_EQ(error, "") << k.line;
        EXPECT_EQ(s.level, k.level) << k.line;
        EXPECT_EQ(s.cols, k.cols) << k.line;
        EXPECT_EQ(s.rows, k.rows) << k.line;
        EXPECT_EQ(s.mines, k.mines) << k.line;
        EXPECT_EQ(s.seed, k.seed) << k.line;
        EXPECT_EQ(s.games, k.games) << k.line;
        EXPECT_EQ(s.logPath, k.log) << k.line;
        EXPECT_EQ(s.closeDelayMs, k.closeDelayMs) << k.line;
    }
}

TEST(MinesSettings, BadSettingsAreNamed) {
    struct Case {
        const char* line;
        const char* message;  // part of the error
    };
    const Case cases[] = {
        {"level=hard", "level must be beginner, intermediate, expert or custom"},
        {"cols=8 rows=9 mines=10", "\"cols=8\": cols must be a whole number from 9 to 30"},
        {"cols=31 rows=9 mines=10", "cols must be a whole number from 9 to 30"},
        {"cols=9 rows=25 mines=10", "rows must be a whole number from 9 to 24"},
        {"cols=9 rows=9 mines=0", "mines must be a whole number from 1"},
        {"cols=9 rows=9 mines=81", "mines=81 does not fit a 9x9 field: at most 80"},
        {"level=custom cols=9 rows=9", "level=custom needs cols=, rows= and mines="},
        {"level=beginner cols=10", "only with level=custom"},
        {"seed=-1", "seed must be a whole number from 0 to 4294967295"},
        {"seed=4294967296", "seed must be"},
        {"games=x", "games must be"},
        {"close-delay-ms=12abc", "close-delay-ms must be"},
        {"size=3", "unknown setting \"size\""},
        {"beginner", "expected key=value"},
        {"=3", "expected key=value"},
        {"seed=1 seed=2", "\"seed\" is given twice"},
        {"log=", "log needs a file path"},
        {"log=\"abc", "double quote is not closed"},
    };
    for (const Case& k : cases) {
        ms::Settings s;
        s.seed = 99;
        const std::string error = ms::ParseSettings(std::string_view(k.line), s);
        EXPECT_NE(error.find(k.message), std::string::npos) << k.line << " gave: " << error;
        EXPECT_EQ(s.seed, 99u) << "a failed parse must leave the settings alone: " << k.line;
    }
}

// The first opening of a game never hits a mine: a mine there moves to the first free
// cell from the top-left, row by row, and the numbers follow it.
TEST(MinesRules, FirstClickIsSafe) {
    struct Case {
        std::vector<ms::CellRef> mines;
        ms::CellRef click;
        ms::CellRef movedTo;
    };
    const Case cases[] = {
        {{{1, 1}, {1, 2}, {5, 5}}, {5, 5}, {1, 3}},
        {{{3, 3}}, {3, 3}, {1, 1}},
        {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {2, 1}}, {2, 1}, {2, 2}},
        {{{1, 1}, {9, 9}}, {1, 1}, {1, 2}},
    };
    for (const Case& k : cases) {
        ms::Session session(ms::Settings{});
        session.NewGameWithMines(k.mines);
        ClickCell(session, k.click.first, k.click.second);
        const ms::Board& board = session.GetBoard();
        EXPECT_NE(board.State(), ms::BoardState::Lost);
        EXPECT_FALSE(board.HasMine(k.click.first, k.click.second));
        EXPECT_TRUE(board.HasMine(k.movedTo.first, k.movedTo.second));
        EXPECT_EQ(int(MinesOf(board).size()), int(k.mines.size()));
        EXPECT_EQ(board.Look(k.click.first, k.click.second), ms::CellLook::Open);
        int around = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                around += (dr || dc) && board.Inside(k.click.first + dr, k.click.second + dc) &&
                          board.HasMine(k.click.first + dr, k.click.second + dc);
        EXPECT_EQ(board.Adjacent(k.click.first, k.click.second), around);
    }

    // Seeded games too: clicking straight onto a mine as the first move never loses.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        ms::Settings s;
        s.level = ms::Level::Expert, s.cols = 30, s.rows = 16, s.mines = 99, s.seed = seed;
        ms::Session session(s);
        const ms::CellRef mine = MinesOf(session.GetBoard()).back();
        ClickCell(session, mine.first, mine.second);
        EXPECT_NE(session.GetBoard().State(), ms::BoardState::Lost) << "seed " << seed;
        EXPECT_EQ(int(MinesOf(session.GetBoard()).size()), 99);
    }
}

TEST(MinesRules, SeededGamesRepeatAndDiffer) {
    ms::Settings s;
    s.seed = 12345;
    ms::Session a(s), b(s);
    EXPECT_EQ(MinesOf(a.GetBoard()), MinesOf(b.GetBoard()));
    EXPECT_EQ(int(MinesOf(a.GetBoard()).size()), 10);
    const auto first = MinesOf(a.GetBoard());
    a.NewGame();
    EXPECT_NE(MinesOf(a.GetBoard()), first);
    s.seed = 12346;
    ms::Session c(s);
    EXPECT_NE(MinesOf(c.GetBoard()), first);
}

// A 0 opens its neighbours, and theirs: a wall of mines stops the opening, and the
// numbers along it are shown.
TEST(MinesRules, FloodOpening) {
    ms::Session session(ms::Settings{});
    std::vector<ms::CellRef> wall;
    for (int r = 1; r <= 9; ++r) wall.push_back({r, 5});
    session.NewGameWithMines(wall);
    ClickCell(session, 1, 1);
    const ms::Board& board = session.GetBoard();
    EXPECT_EQ(board.State(), ms::BoardState::Playing);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            EXPECT_EQ(board.Look(r, c), c <= 4 ? ms::CellLook::Open : ms::CellLook::Covered) << r << "," << c;
        }
        EXPECT_EQ(board.Adjacent(r, 4), r == 1 || r == 9 ? 2 : 3);
    }

    // A flagged cell is not opened by the flood.
    session.NewGameWithMines({{9, 9}});
    FlagCell(session, 1, 9);
    ClickCell(session, 1, 1);
    EXPECT_EQ(board.Look(1, 9), ms::CellLook::Flagged);
    EXPECT_EQ(board.State(), ms::BoardState::Playing);
    EXPECT_EQ(CountLooks(board, ms::CellLook::Open), 79);

    // The largest field opens from one click without trouble.
    ms::Session big(Custom(30, 24, 1));
    big.NewGameWithMines({{24, 30}});
    ClickCell(big, 1, 1);
    EXPECT_EQ(big.GetBoard().State(), ms::BoardState::Won);
    EXPECT_EQ(CountLooks(big.GetBoard(), ms::CellLook::Open), 719);
}

TEST(MinesRules, WinShowsFlags) {
    ms::Session session(ms::Settings{});
    std::vector<ms::CellRef> wall;
    for (int r = 1; r <= 9; ++r) wall.push_back({r, 5});
    session.NewGameWithMines(wall);
    ClickCell(session, 1, 1);
    ClickCell(session, 1, 9);
    const ms::Board& board = session.GetBoard();
    EXPECT_EQ(board.State(), ms::BoardState::Won);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(board.Look(r, 5), ms::CellLook::Flagged);
    EXPECT_EQ(CountLooks(board, ms::CellLook::Open), 72);
    EXPECT_EQ(board.Flags(), 9);
}

// A lost board shows the mine that went off, the other mines, and the flags; then only
// the face does anything.
TEST(MinesRules, LossAndTheFinishedBoard) {
    ms::Session session(ms::Settings{});
    session.NewGameWithMines({{1, 1}, {5, 5}, {9, 9}});
    FlagCell(session, 9, 9);
    FlagCell(session, 2, 8);  // a wrong flag stays a flag
    ClickCell(session, 1, 2);
    ClickCell(session, 5, 5);
    const ms::Board& board = session.GetBoard();
    ASSERT_EQ(board.State(), ms::BoardState::Lost);
    EXPECT_EQ(board.Look(5, 5), ms::CellLook::ExplodedMine);
    EXPECT_EQ(board.Look(1, 1), ms::CellLook::Mine);
    EXPECT_EQ(board.Look(9, 9), ms::CellLook::Flagged);
    EXPECT_EQ(board.Look(2, 8), ms::CellLook::Flagged);
    EXPECT_EQ(board.Look(1, 2), ms::CellLook::Open);
    EXPECT_EQ(board.Look(3, 3), ms::CellLook::Covered);
    EXPECT_EQ(session.Clicks(), 2);

    ClickCell(session, 3, 3);
    FlagCell(session, 4, 4);
    EXPECT_EQ(board.Look(3, 3), ms::CellLook::Covered);
    EXPECT_EQ(board.Look(4, 4), ms::CellLook::Covered);
    EXPECT_EQ(session.Clicks(), 2);
    EXPECT_EQ(session.FinishedGames(), 1);

    ClickFace(session);
    EXPECT_EQ(board.State(), ms::BoardState::Ready);
    EXPECT_EQ(CountLooks(board, ms::CellLook::Covered), 81);
    EXPECT_EQ(session.Clicks(), 0);
}

// The face and the cells act on release over the same place they were pressed on.
TEST(MinesRules, PressAndReleaseMustMatch) {
    ms::Session session(ms::Settings{});
    session.NewGameWithMines({{1, 1}});
    const int x = ms::CellLeft(5) + 8, y = ms::CellTop(5) + 8;
    session.Mouse(x, y, ms::MouseButton::Left, true);
    session.Mouse(x + 16, y, ms::MouseButton::Left, false);  // released on the next cell
    EXPECT_EQ(session.GetBoard().State(), ms::BoardState::Ready);
    EXPECT_EQ(session.Clicks(), 0);

    const ms::Rect face = ms::FaceRect(9);
    EXPECT_TRUE(face.Contains(ms::FaceX(9), ms::FaceY));
    EXPECT_EQ(face.w, 24);
    EXPECT_EQ(face.h, 24);
    session.Mouse(ms::FaceX(9), ms::FaceY, ms::MouseButton::Left, true);
    session.Mouse(x, y, ms::MouseButton::Left, false);  // pressed on the face, released on a cell
    EXPECT_EQ(session.Clicks(), 0);
    EXPECT_TRUE(session.GetBoard().HasMine(1, 1));  // still the same game

    // Both corners of the square belong to the cell.
    session.Mouse(ms::CellLeft(5), ms::CellTop(5), ms::MouseButton::Left, true);
    session.Mouse(ms::CellLeft(5) + 15, ms::CellTop(5) + 15, ms::MouseButton::Left, false);
    EXPECT_EQ(session.Clicks(), 1);
    EXPECT_EQ(session.GetBoard().State(), ms::BoardState::Won);
}

TEST(MinesRules, F2StartsANewGame) {
    ms::Session session(ms::Settings{});
    session.NewGameWithMines({{1, 1}, {9, 9}});
    ClickCell(session, 1, 2);
    session.Key(114);  // F3: nothing
    EXPECT_EQ(session.GetBoard().State(), ms::BoardState::Playing);
    session.Key(ms::KeyF2);
    EXPECT_EQ(session.GetBoard().State(), ms::BoardState::Ready);
    EXPECT_EQ(CountLooks(session.GetBoard(), ms::CellLook::Covered), 81);
    EXPECT_EQ(session.Clicks(), 0);
    EXPECT_EQ(session.FinishedGames(), 0);
}

// One log line per finished game, time counted from the game's first click, and the
// window asked to close a little after the last game.
TEST(MinesSession, ResultLogAndClose) {
    ms::Settings s;
    s.games = 2;
    s.logPath = TempPath("mines_result.log");
    ms::Session session(s);
    EXPECT_EQ(session.LogError(), "");

    session.NewGameWithMines({{1, 1}, {9, 9}});
    session.Tick(5000);  // before the first click: not counted
    ClickCell(session, 1, 2);
    session.Tick(1200);
    ClickCell(session, 9, 8);
    session.Tick(2100);
    ClickCell(session, 1, 1);
    ASSERT_EQ(session.GetBoard().State(), ms::BoardState::Lost);
    EXPECT_EQ(session.Results().back(), "lost clicks=3 time=3");
    EXPECT_FALSE(session.WantsClose());
    session.Tick(10000);  // a finished game's time stands still
    EXPECT_EQ(session.Seconds(), 3);

    ClickFace(session);
    session.NewGameWithMines({{1, 1}});
    ClickCell(session, 1, 2);
    session.Tick(999);
    ClickCell(session, 9, 9);
    ASSERT_EQ(session.GetBoard().State(), ms::BoardState::Won);
    EXPECT_EQ(session.FinishedGames(), 2);
    EXPECT_FALSE(session.WantsClose());

    // The final picture stays: input is ignored while the close is pending.
    session.Key(ms::KeyF2);
    ClickFace(session);
    EXPECT_EQ(session.GetBoard().State(), ms::BoardState::Won);
    session.Tick(499);
    EXPECT_FALSE(session.WantsClose());
    session.Tick(1);
    EXPECT_TRUE(session.WantsClose());

    std::ifstream log(s.logPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "lost clicks=3 time=3\nwon clicks=2 time=0\n");
    std::remove(s.logPath.c_str());

    // With games=0 the window never closes; a log that cannot be written is reported.
    ms::Settings open;
    open.logPath = TempPath("no-such-dir/x/mines.log");
    ms::Session forever(open);
    EXPECT_NE(forever.LogError(), "");
    forever.NewGameWithMines({{1, 1}});
    ClickCell(forever, 9, 9);
    forever.Tick(100000);
    EXPECT_EQ(forever.FinishedGames(), 1);
    EXPECT_FALSE(forever.WantsClose());
}

// True when the session had something to paint; painting it clears the mark.
bool TakePictureChanged(ms::Session& session) {
    if (!session.PictureChanged()) return false;
    std::vector<uint32_t> pixels(size_t(session.WindowWidth()) * size_t(session.WindowHeight()));
    standin::Canvas canvas{pixels.data(), session.WindowWidth(), session.WindowHeight(), session.WindowWidth()};
    standin::ChangedRects changed;
    session.Paint(canvas, true, changed);
    return true;
}

TEST(MinesSession, PictureChangedOnlyWhenItDid) {
    ms::Session session(ms::Settings{});
    session.NewGameWithMines({{1, 1}, {9, 9}});
    EXPECT_TRUE(TakePictureChanged(session));
    EXPECT_FALSE(TakePictureChanged(session));
    session.Tick(3000);  // no game running: the timer stands
    EXPECT_FALSE(TakePictureChanged(session));
    ClickCell(session, 1, 2);
    EXPECT_TRUE(TakePictureChanged(session));
    session.Tick(400);
    EXPECT_FALSE(TakePictureChanged(session));
    session.Tick(600);  // the timer shows 1
    EXPECT_TRUE(TakePictureChanged(session));
    ClickCell(session, 1, 2);  // an open cell: only the face's press look came and went
    TakePictureChanged(session);
    session.Mouse(0, 0, ms::MouseButton::Left, true);
    session.Mouse(0, 0, ms::MouseButton::Left, false);
    EXPECT_FALSE(TakePictureChanged(session));
}

}  // namespace
