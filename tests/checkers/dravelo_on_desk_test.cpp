// Dravelo's real main loop against the stand-in Internet Checkers on the desk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkers/dravelo.h"
#include "desk.h"
#include "framework/host.h"
#include "games/checkers/draughts_session.h"
#include "games/desk/game_on_desk.h"

namespace {

using draughts::Piece;
using draughts::Side;

constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

int RunDravelo(const char* arguments) { return framework::RunPlayer(checkers::DraveloProfile(), arguments); }

struct Drag {
    desk::InputEvent press, release;
};

std::vector<Drag> Drags() {
    std::vector<Drag> drags;
    desk::InputEvent press{};
    for (const desk::InputEvent& e : desk::TheDesk().Inputs()) {
        if (e.kind == desk::InputEvent::LeftDown) press = e;
        if (e.kind == desk::InputEvent::LeftUp) drags.push_back({press, e});
    }
    return drags;
}

bool At(const desk::InputEvent& e, int row, int col) {
    return e.x == GameLeft + 139 + 38 * col && e.y == GameTop + 84 + 38 * row;
}

// The game on the desk with its results collected; the game closes after `games`.
struct CheckersOnDesk {
    draughts::Session session;
    desk::GameOnDesk front;
    std::vector<std::string> results;
    explicit CheckersOnDesk(const draughts::Settings& settings) : session(settings), front(session, GameLeft, GameTop) {
        front.OnGameEnd([this](const std::string& line) { results.push_back(line); });
    }
    // Plays until the game closes; Dravelo never ends by itself while it is open.
    desk::DeskRun Play() {
        return desk::PlayUntilClosed(
            front, RunDravelo, "", [] { return false; }, session.GetSettings().games);
    }
    // A new game from a set position, shown before Dravelo starts.
    void StartFrom(const draughts::Position& position) {
        session.NewGameFrom(position);
        desk::TheDesk().Invalidate(front.Window());
    }
};

draughts::Settings Games(int games, int depth, draughts::Colour colour, draughts::FirstMove first) {
    draughts::Settings s;
    s.seed = 5;
    s.games = games;
    s.opponentDepth = depth;
    s.colour = colour;
    s.first = first;
    s.closeDelayMs = 200;
    return s;
}

class DraveloOnDesk : public testing::Test {
protected:
    void SetUp() override { desk::TheDesk().Reset({}); }
};

TEST_F(DraveloOnDesk, WholeGamesAgainstRandomAndDepthTwoWithEitherColour) {
    struct Case {
        int depth;
        draughts::Colour colour;
        draughts::FirstMove first;
        int games;
    };
    const Case cases[] = {
        {0, draughts::Colour::Light, draughts::FirstMove::Alternate, 2},
        {2, draughts::Colour::Red, draughts::FirstMove::Opponent, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opponent depth " << c.depth);
        SetUp();
        CheckersOnDesk game(Games(c.games, c.depth, c.colour, c.first));
        const desk::DeskRun run = game.Play();
        EXPECT_EQ(run.runs, 1);
        EXPECT_FALSE(run.endedUnfinished);
        ASSERT_EQ(int(game.results.size()), c.games);
        for (const std::string& line : game.results) {
            EXPECT_TRUE(line.rfind("won ", 0) == 0 || line.rfind("drawn ", 0) == 0 || line.rfind("lost ", 0) == 0)
                << line;
            if (c.depth == 0) {
                EXPECT_EQ(line.rfind("lost ", 0), std::string::npos) << line;
            }
        }
        // Every drag was taken: Dravelo never moved while the board was on the move or
        // the indicator showed anything but its colour.
        EXPECT_EQ(int(Drags().size()), game.session.PlayerMoves());
        EXPECT_GT(game.session.PlayerMoves(), 20);
    }
}

// At 8 bits the game realizes its own palette, as a real one does, so the indicator and
// the pieces show in their own colours and Dravelo plays.
TEST_F(DraveloOnDesk, PlaysOnAScreenOf256Colours) {
    desk::TheDesk().Reset({800, 600, 8, 0});
    CheckersOnDesk game(Games(1, 0, draughts::Colour::Red, draughts::FirstMove::Player));
    bool closedByUser = false;
    desk::TheDesk().At(600 * 1000, [&closedByUser] {
        closedByUser = true;
        desk::TheDesk().UserClosePlayer();
    });
    const desk::DeskRun run = game.Play();
    EXPECT_FALSE(closedByUser);
    EXPECT_FALSE(run.endedUnfinished);
    ASSERT_EQ(game.results.size(), 1u);
    EXPECT_EQ(game.results[0].rfind("lost ", 0), std::string::npos) << game.results[0];
    EXPECT_EQ(int(Drags().size()), game.session.PlayerMoves());
}

// The player's man on (5, 4) must jump (4, 5) and then (2, 5).
draughts::Position DoubleJump() {
    draughts::Position p;
    p.Clear(Side::Bottom);
    p.Put(5, 4, Piece::BottomMan);
    p.Put(7, 4, Piece::BottomMan);
    p.Put(4, 5, Piece::TopMan);
    p.Put(2, 5, Piece::TopMan);
    p.Put(0, 7, Piece::TopMan);
    return p;
}

TEST_F(DraveloOnDesk, AMultipleJumpTakesTwoPassesAndWaitsForThePieceToSettle) {
    CheckersOnDesk game(Games(1, 0, draughts::Colour::Light, draughts::FirstMove::Player));
    game.StartFrom(DoubleJump());
    game.Play();
    ASSERT_EQ(game.results.size(), 1u);
    const std::vector<Drag> drags = Drags();
    ASSERT_GE(drags.size(), 2u);
    EXPECT_TRUE(At(drags[0].press, 5, 4) && At(drags[0].release, 3, 6));
    EXPECT_TRUE(At(drags[1].press, 3, 6) && At(drags[1].release, 1, 4));
    // While the piece that jumped settles, the indicator already shows Dravelo's colour.
    EXPECT_GE(drags[1].press.timeMs - drags[0].release.timeMs, uint64_t(draughts::SettleMs));
    EXPECT_EQ(int(drags.size()), game.session.PlayerMoves());
}

TEST_F(DraveloOnDesk, ALostDragOfAKingsJumpThatMustGoOnBackwardsIsMadeAgain) {
    // The king on (4, 1) jumps (3, 2) and must go on backwards over (3, 4). The first
    // drag is lost on its way, so the board still shows the king where it was.
    draughts::Position p;
    p.Clear(Side::Bottom);
    p.Put(4, 1, Piece::BottomKing);
    p.Put(3, 2, Piece::TopMan);
    p.Put(3, 4, Piece::TopMan);
    p.Put(0, 7, Piece::TopMan);
    CheckersOnDesk game(Games(1, 0, draughts::Colour::Light, draughts::FirstMove::Player));
    game.StartFrom(p);
    desk::TheDesk().LoseNextClicks(1);
    // Were Dravelo to wait for ever, the user would close it.
    desk::TheDesk().At(600 * 1000, [] { desk::TheDesk().UserClosePlayer(); });
    game.Play();
    ASSERT_EQ(game.results.size(), 1u);
    const std::vector<Drag> drags = Drags();
    ASSERT_GE(drags.size(), 3u);
    EXPECT_TRUE(At(drags[1].press, 4, 1) && At(drags[1].release, 2, 3));
    EXPECT_TRUE(At(drags[2].press, 2, 3) && At(drags[2].release, 4, 5));
}

TEST_F(DraveloOnDesk, ANewGameInTheMiddleOfAMultipleJumpIsPlayed) {
    // The king on (4, 3) jumps (5, 4), lands on (6, 5) and must go on over (5, 6). Right
    // after the first jump the user starts a new game: the opening has one of Dravelo's
    // men on (6, 5), from which no jump is to be had.
    draughts::Position p;
    p.Clear(Side::Bottom);
    p.Put(4, 3, Piece::BottomKing);
    p.Put(5, 4, Piece::TopMan);
    p.Put(5, 6, Piece::TopMan);
    p.Put(0, 7, Piece::TopMan);
    CheckersOnDesk game(Games(1, 0, draughts::Colour::Light, draughts::FirstMove::Player));
    game.StartFrom(p);
    bool newGame = false;
    desk::TheDesk().EveryLock([&](uint64_t) {
        if (!newGame && Drags().size() == 1) {
            newGame = true;
            game.front.NewGame();
        }
    });
    bool closedByUser = false;
    desk::TheDesk().At(600 * 1000, [&closedByUser] {
        closedByUser = true;
        desk::TheDesk().UserClosePlayer();
    });
    game.Play();
    EXPECT_TRUE(newGame);
    EXPECT_FALSE(closedByUser);
    ASSERT_EQ(game.results.size(), 1u);
    const std::vector<Drag> drags = Drags();
    ASSERT_GE(drags.size(), 2u);
    EXPECT_TRUE(At(drags[0].press, 4, 3) && At(drags[0].release, 6, 5));
    EXPECT_EQ(drags[1].press.y, GameTop + 84 + 38 * 5);  // the new game's first move, from row 5
}

TEST_F(DraveloOnDesk, StartedInTheMiddleOfAMultipleJumpItFindsThePieceThatMustGoOn) {
    // The user has made the first jump of the man from (6, 1), which must go on from (4, 3)
    // over (3, 4). Dravelo, started now, cannot know that: it sees two captures, and the
    // man on (6, 5) taking the kings on (5, 6) and (3, 6) looks the better. The game
    // refuses that one;
    // after three refusals Dravelo tries the other, and plays the game to its end.
    draughts::Position p;
    p.Clear(Side::Bottom);
    p.Put(6, 1, Piece::BottomMan);
    p.Put(5, 2, Piece::TopMan);
    p.Put(3, 4, Piece::TopMan);
    p.Put(6, 5, Piece::BottomMan);
    p.Put(5, 6, Piece::TopKing);
    p.Put(3, 6, Piece::TopKing);
    p.Put(0, 7, Piece::TopMan);
    CheckersOnDesk game(Games(1, 0, draughts::Colour::Light, draughts::FirstMove::Player));
    game.StartFrom(p);
    game.session.Mouse(139 + 38 * 1, 84 + 38 * 6, standin::MouseButton::Left, true);
    game.session.Mouse(139 + 38 * 3, 84 + 38 * 4, standin::MouseButton::Left, false);
    desk::TheDesk().Invalidate(game.front.Window());
    ASSERT_TRUE(game.session.GetPosition().Continuing());
    bool closedByUser = false;
    desk::TheDesk().At(600 * 1000, [&closedByUser] {
        closedByUser = true;
        desk::TheDesk().UserClosePlayer();
    });
    const desk::DeskRun run = game.Play();
    EXPECT_FALSE(closedByUser);
    EXPECT_EQ(run.runs, 1);
    ASSERT_EQ(game.results.size(), 1u);
    const std::vector<Drag> drags = Drags();
    ASSERT_GE(drags.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(At(drags[i].press, 6, 5) && At(drags[i].release, 4, 7)) << "drag " << i;
    EXPECT_TRUE(At(drags[3].press, 4, 3) && At(drags[3].release, 2, 5));
}

// A picture of the game's board that takes no input, in a window with the game's title.
class BoardPicture final : public desk::WindowOwner {
public:
    explicit BoardPicture(draughts::Session& session) : session_(session) {}
    void Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything, std::vector<RECT>& changed) override {
        if (!everything) return;
        standin::Canvas target{canvas, width, height, width};
        standin::ChangedRects painted;
        session_.Paint(target, true, painted);
        changed.push_back(RECT{0, 0, width, height});
    }
    void MouseButton(int32_t, int32_t, bool) override {}
    void Key(uint16_t, bool) override {}
    void Advance(uint32_t) override {}

private:
    draughts::Session& session_;
};

TEST_F(DraveloOnDesk, DragsThatChangeNothingEndIt) {
    // A still picture of the opening with Dravelo to move: every drag changes nothing.
    // Drags lost for a second in a real game do not end it.
    draughts::Session opening(Games(0, 0, draughts::Colour::Light, draughts::FirstMove::Player));
    BoardPicture picture(opening);
    desk::TheDesk().OpenWindow(
        draughts::WindowTitle,
        RECT{GameLeft, GameTop, GameLeft + draughts::WindowWidth, GameTop + draughts::WindowHeight}, &picture);
    bool closedByUser = false;
    desk::TheDesk().At(60 * 1000, [&closedByUser] {
        closedByUser = true;
        desk::TheDesk().UserClosePlayer();
    });
    EXPECT_EQ(RunDravelo(""), 0);
    EXPECT_FALSE(closedByUser);
    EXPECT_GE(desk::TheDesk().NowMs(), 2000u);
    EXPECT_LT(desk::TheDesk().NowMs(), 2500u);
    EXPECT_GE(Drags().size(), 5u);

    SetUp();
    CheckersOnDesk game(Games(1, 0, draughts::Colour::Light, draughts::FirstMove::Player));
    desk::TheDesk().LoseNextClicks(100);  // a second of drags, one every 10 ms
    desk::TheDesk().At(600 * 1000, [] { desk::TheDesk().UserClosePlayer(); });
    const desk::DeskRun run = game.Play();
    EXPECT_FALSE(run.endedUnfinished);
    EXPECT_EQ(game.results.size(), 1u);
}

TEST_F(DraveloOnDesk, TheGameWindowClosingEndsDravelo) {
    CheckersOnDesk game(Games(0, 2, draughts::Colour::Light, draughts::FirstMove::Player));
    desk::TheDesk().At(3000, [&game] { game.front.Close(); });
    EXPECT_EQ(RunDravelo(""), 0);
    EXPECT_GE(desk::TheDesk().NowMs(), 3000u);
    EXPECT_LT(desk::TheDesk().NowMs(), 3100u);
    EXPECT_GT(game.session.PlayerMoves(), 0);
}

}  // namespace
