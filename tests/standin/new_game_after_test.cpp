// new-game-after-ms: each stand-in starts the next game by itself that long after a
// finished one, never after the last, and a new game the user starts first is not
// replaced. Not given, each game keeps its own way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "games/checkers/draughts_session.h"
#include "games/mines/mines_session.h"
#include "games/solitaire/klondike_session.h"

namespace {

// One game behind the stand-in interface, with what the test needs of it: a game
// ended by the user's input, and whether the game on show is a fresh one.
struct Subject {
    std::unique_ptr<standin::Game> game;
    std::function<void()> finishOne;
    std::function<bool()> fresh;
};

void Press(standin::Game& game, int x, int y, int toX, int toY) {
    game.Mouse(x, y, standin::MouseButton::Left, true);
    game.Mouse(toX, toY, standin::MouseButton::Left, false);
}

Subject Mines(const std::string& words, bool win) {
    minesweeper::Settings settings;
    EXPECT_EQ(minesweeper::ParseSettings(std::string_view(words), settings), "") << words;
    auto session = std::make_unique<minesweeper::Session>(settings);
    minesweeper::Session* s = session.get();
    return {std::move(session),
            [s, win] {
                const auto click = [s](int row, int col) {
                    const int x = minesweeper::CellLeft(col) + 8, y = minesweeper::CellTop(row) + 8;
                    Press(*s, x, y, x, y);
                };
                // One mine: the far corner opens every other cell. Two: a cell beside one,
                // then the mine (a game's first click is never a mine).
                if (win) {
                    s->NewGameWithMines({{1, 1}});
                    click(9, 9);
                } else {
                    s->NewGameWithMines({{1, 1}, {9, 9}});
                    click(1, 2);
                    click(1, 1);
                }
            },
            [s] { return s->GetBoard().State() == minesweeper::BoardState::Ready; }};
}

Subject Solitaire(const std::string& words) {
    klondike::Settings settings;
    EXPECT_EQ(klondike::ParseSettings(std::string_view(words), settings), "") << words;
    auto session = std::make_unique<klondike::Session>(settings);
    klondike::Session* s = session.get();
    return {std::move(session),
            [s] {
                // Every card on the foundations but the king of the last suit, on a column.
                std::vector<klondike::Card> foundations[4];
                for (uint8_t suit = 0; suit < 4; ++suit)
                    for (uint8_t rank = 0; rank < (suit == 3 ? 12 : 13); ++rank)
                        foundations[suit].push_back({suit, rank});
                klondike::Column columns[7];
                columns[0].faceUp = {klondike::Card{3, 12}};
                klondike::Table table;
                table.Set({}, {}, 1, foundations, columns);
                s->EditTable() = table;
                const klondike::Geometry& g = s->GetGeometry();
                const standin::Rect pile = g.FoundationSpot(s->GetTable(), 3);
                Press(*s, klondike::CardLeft(g.pitch, 0) + 30, klondike::TableauTop + 48, pile.x + 30, pile.y + 48);
            },
            [s] { return s->Moves() == 0 && !s->GetTable().Won(); }};
}

Subject Checkers(const std::string& words) {
    draughts::Settings settings;
    EXPECT_EQ(draughts::ParseSettings(std::string_view(words), settings), "") << words;
    auto session = std::make_unique<draughts::Session>(settings);
    draughts::Session* s = session.get();
    return {std::move(session),
            [s] {
                // The player's man jumps the opponent's last piece.
                draughts::Position p;
                p.Clear(draughts::Side::Bottom);
                p.Put(5, 2, draughts::Piece::BottomMan);
                p.Put(4, 3, draughts::Piece::TopMan);
                s->NewGameFrom(p);
                const auto x = [](int col) { return draughts::BoardLeft + draughts::SquareSize * col + 20; };
                const auto y = [](int row) { return draughts::BoardTop + draughts::SquareSize * row + 20; };
                Press(*s, x(2), y(5), x(4), y(3));
            },
            [s] { return s->CurrentPhase() != draughts::Phase::GameOver && s->Turns() == 0; }};
}

// Finishes a game and runs the clock a millisecond at a time until its line is logged
// (the checkers game lets the last piece settle first). False if none came.
bool FinishOne(Subject& subject) {
    const size_t before = subject.game->Results().size();
    subject.finishOne();
    for (int ms = 0; ms < 1000 && subject.game->Results().size() == before; ++ms) subject.game->Tick(1);
    return subject.game->Results().size() == before + 1;
}

constexpr int Never = -1;

TEST(NewGameAfterMs, TheNextGameComesByItselfAfterThePause) {
    struct Case {
        const char* name;
        std::function<Subject()> make;
        int pauseMs;  // from the logged end to the fresh game; Never: the finished one stays
    };
    const Case cases[] = {
        {"mines, not given", [] { return Mines("", true); }, Never},
        {"mines, a win", [] { return Mines("new-game-after-ms=700", true); }, 700},
        {"mines, a loss", [] { return Mines("new-game-after-ms=250", false); }, 250},
        {"mines, at once", [] { return Mines("new-game-after-ms=0", true); }, 0},
        {"mines, the last game", [] { return Mines("games=1 new-game-after-ms=100", true); }, Never},
        {"solitaire, not given", [] { return Solitaire(""); }, Never},
        {"solitaire, a win", [] { return Solitaire("new-game-after-ms=1500"); }, 1500},
        {"solitaire, the last deal", [] { return Solitaire("deals=1 new-game-after-ms=100"); }, Never},
        {"checkers, not given", [] { return Checkers(""); }, int(draughts::NextGameMs)},
        {"checkers, given", [] { return Checkers("new-game-after-ms=300"); }, 300},
        {"checkers, the last game", [] { return Checkers("games=1 new-game-after-ms=100"); }, Never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Subject subject = c.make();
        ASSERT_TRUE(FinishOne(subject));
        ASSERT_FALSE(subject.fresh());
        if (c.pauseMs == Never) {
            subject.game->Tick(standin::MaxNewGameAfterMs + 1000);
            EXPECT_FALSE(subject.fresh());
        } else {
            if (c.pauseMs > 0) {
                subject.game->Tick(uint32_t(c.pauseMs - 1));
                EXPECT_FALSE(subject.fresh()) << "a millisecond early";
            }
            subject.game->Tick(c.pauseMs > 0 ? 1 : 0);
            EXPECT_TRUE(subject.fresh());
        }
        // A game the game itself replaced leaves no line of its own (no abandoned deal).
        EXPECT_EQ(subject.game->Results().size(), 1u);
    }
}

// The user's own new game during the pause stands: the pause that was running does not
// throw it away when it runs out.
TEST(NewGameAfterMs, ANewGameTheUserStartedIsKept) {
    Subject mines = Mines("new-game-after-ms=500", true);
    ASSERT_TRUE(FinishOne(mines));
    mines.game->Tick(200);
    mines.game->Key(standin::KeyF2);
    auto* board = static_cast<minesweeper::Session*>(mines.game.get());
    const int x = minesweeper::CellLeft(5) + 8, y = minesweeper::CellTop(5) + 8;
    Press(*mines.game, x, y, x, y);
    const int opened = board->GetBoard().OpenCells();
    ASSERT_GT(opened, 0);
    mines.game->Tick(1000);
    EXPECT_EQ(board->GetBoard().OpenCells(), opened);

    Subject solitaire = Solitaire("new-game-after-ms=500");
    ASSERT_TRUE(FinishOne(solitaire));
    auto* table = static_cast<klondike::Session*>(solitaire.game.get());
    const int deal = table->DealNumber();
    solitaire.game->Tick(200);
    solitaire.game->Key(standin::KeyF2);
    solitaire.game->Tick(1000);
    EXPECT_EQ(table->DealNumber(), deal + 1);
    EXPECT_EQ(solitaire.game->Results().size(), 1u);
}

TEST(NewGameAfterMs, ReadByEveryGame) {
    struct Case {
        const char* words;
        int value;            // the setting read, when the words are good
        const char* message;  // part of the error, or empty
    };
    const Case cases[] = {
        {"", standin::NewGameOwnWay, ""},
        {"new-game-after-ms=0", 0, ""},
        {"new-game-after-ms=600000", 600000, ""},
        {"new-game-after-ms=600001", 0, "new-game-after-ms must be a whole number from 0 to 600000"},
        {"new-game-after-ms=-1", 0, "new-game-after-ms must be a whole number from 0 to 600000"},
        {"new-game-after-ms=", 0, "new-game-after-ms must be"},
        {"new-game-after-ms=5 new-game-after-ms=6", 0, "\"new-game-after-ms\" is given twice"},
    };
    for (const Case& c : cases) {
        minesweeper::Settings mines;
        klondike::Settings solitaire;
        draughts::Settings checkers;
        const std::string errors[] = {minesweeper::ParseSettings(std::string_view(c.words), mines),
                                      klondike::ParseSettings(std::string_view(c.words), solitaire),
                                      draughts::ParseSettings(std::string_view(c.words), checkers)};
        const int values[] = {mines.newGameAfterMs, solitaire.newGameAfterMs, checkers.newGameAfterMs};
        for (int game = 0; game < 3; ++game) {
            if (*c.message) {
                EXPECT_NE(errors[game].find(c.message), std::string::npos) << c.words << " gave: " << errors[game];
            } else {
                EXPECT_EQ(errors[game], "") << c.words;
                EXPECT_EQ(values[game], c.value) << c.words;
            }
        }
    }
    // An unknown key's message lists it among the keys every game has.
    minesweeper::Settings s;
    EXPECT_NE(minesweeper::ParseSettings(std::string_view("pause=3"), s).find("new-game-after-ms"), std::string::npos);
}

}  // namespace
