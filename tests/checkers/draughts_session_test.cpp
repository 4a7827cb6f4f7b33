// The stand-in game as its user meets it: input, the flow of a game, the draw rule, the
// result log and the settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "games/checkers/draughts_session.h"

namespace {

using draughts::Phase;
using draughts::Piece;
using draughts::Side;

int CentreX(int col) { return draughts::BoardLeft + draughts::SquareSize * col + draughts::SquareSize / 2; }
int CentreY(int row) { return draughts::BoardTop + draughts::SquareSize * row + draughts::SquareSize / 2; }

void Drag(draughts::Session& session, int fromRow, int fromCol, int toRow, int toCol) {
    session.Mouse(CentreX(fromCol), CentreY(fromRow), standin::MouseButton::Left, true);
    session.Mouse(CentreX(toCol), CentreY(toRow), standin::MouseButton::Left, false);
}

void TickUntil(draughts::Session& session, Phase phase) {
    for (int i = 0; i < 1000 && session.CurrentPhase() != phase; ++i) session.Tick(10);
}

TEST(DraughtsSession, OnlyLegalDragsOfThePlayersOwnPiecesArePlayed) {
    draughts::Session session(draughts::Settings{});
    const draughts::Position opening = session.GetPosition();
    ASSERT_EQ(session.CurrentPhase(), Phase::PlayerToMove);
    Drag(session, 2, 1, 3, 0);  // an opponent's man
    Drag(session, 4, 1, 3, 0);  // an empty square
    Drag(session, 5, 0, 3, 2);  // too far
    Drag(session, 6, 1, 5, 2);  // onto an own man
    Drag(session, 5, 0, 6, 1);  // backwards
    session.Mouse(CentreX(0), CentreY(5), standin::MouseButton::Left, true);
    session.Mouse(5, 5, standin::MouseButton::Left, false);  // off the board
    EXPECT_EQ(session.CurrentPhase(), Phase::PlayerToMove);
    EXPECT_EQ(session.PlayerMoves(), 0);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) EXPECT_EQ(session.GetPosition().At(row, col), opening.At(row, col));

    Drag(session, 5, 0, 4, 1);
    EXPECT_EQ(session.CurrentPhase(), Phase::Settling);
    EXPECT_EQ(session.LookOf(4, 1).look, draughts::Look::Moving);
    EXPECT_EQ(session.Indicator(), draughts::IndicatorLook::Waiting);
    Drag(session, 5, 2, 4, 3);  // not while the opponent is to move
    EXPECT_EQ(session.PlayerMoves(), 1);
    TickUntil(session, Phase::OpponentMoving);
    EXPECT_EQ(session.Indicator(), draughts::IndicatorLook::Waiting);
    TickUntil(session, Phase::PlayerToMove);
    EXPECT_EQ(session.Turns(), 2);
    EXPECT_EQ(session.Indicator(), draughts::IndicatorLook::Light);
}

TEST(DraughtsSession, AMultipleJumpWaitsForTheSamePiece) {
    draughts::Session session(draughts::Settings{});
    draughts::Position p;
    p.Clear(Side::Bottom);
    p.Put(5, 4, Piece::BottomMan);
    p.Put(4, 5, Piece::TopMan);
    p.Put(2, 5, Piece::TopMan);
    p.Put(5, 0, Piece::BottomMan);
    p.Put(4, 1, Piece::TopMan);
    p.Put(0, 7, Piece::TopMan);
    session.NewGameFrom(p);
    Drag(session, 5, 4, 3, 6);
    TickUntil(session, Phase::PlayerToMove);
    EXPECT_EQ(session.Turns(), 0);
    EXPECT_EQ(session.Indicator(), draughts::IndicatorLook::Light);
    EXPECT_EQ(session.Status().look, draughts::StatusLook::JumpAgain);
    Drag(session, 5, 0, 3, 2);  // another piece's jump is not the one the game waits for
    EXPECT_EQ(session.GetPosition().At(4, 1), Piece::TopMan);
    Drag(session, 3, 6, 1, 4);
    EXPECT_EQ(session.GetPosition().At(2, 5), Piece::None);
    TickUntil(session, Phase::OpponentThinking);
    EXPECT_EQ(session.Turns(), 1);
    EXPECT_EQ(session.Status().look, draughts::StatusLook::OpponentThinking);
}

TEST(DraughtsSession, GamesEndWonLostOrDrawnAndTheLogHasALineEach) {
    // A random user against a random opponent: every game ends, draws only after 50
    // quiet turns of each side, and the window closes after the games asked for.
    const std::string log = testing::TempDir() + "draughts_session_test.log";
    draughts::Settings settings;
    settings.games = 400;
    settings.first = draughts::FirstMove::Alternate;
    settings.logPath = log;
    draughts::Session session(settings);
    std::mt19937 rng(4);
    int ticks = 0;
    while (!session.WantsClose() && ticks < 2000000) {
        if (session.CurrentPhase() == Phase::PlayerToMove) {
            draughts::MoveSet moves;
            session.GetPosition().LegalMoves(moves);
            const draughts::Move m = moves.moves[size_t(std::uniform_int_distribution<int>(0, moves.count - 1)(rng))];
            Drag(session, m.fromRow, m.fromCol, m.toRow, m.toCol);
        }
        session.Tick(10);
        ++ticks;
        // The status line says what the indicator shows, and after a game how it ended,
        // with the score of the lines logged so far.
        const draughts::StatusLine status = session.Status();
        int score[3] = {0, 0, 0};
        for (const std::string& line : session.Results()) ++score[line[0] == 'w' ? 0 : line[0] == 'd' ? 1 : 2];
        ASSERT_EQ(status.won, score[0]);
        ASSERT_EQ(status.drawn, score[1]);
        ASSERT_EQ(status.lost, score[2]);
        if (session.CurrentPhase() == Phase::GameOver) {
            const char latest = session.Results().back()[0];
            ASSERT_EQ(status.look, latest == 'w'   ? draughts::StatusLook::Won
                                   : latest == 'd' ? draughts::StatusLook::Drawn
                                                   : draughts::StatusLook::Lost);
        } else {
            const bool playersTurn =
                status.look == draughts::StatusLook::YourTurn || status.look == draughts::StatusLook::JumpAgain;
            ASSERT_EQ(playersTurn, session.Indicator() != draughts::IndicatorLook::Waiting);
        }
    }
    ASSERT_TRUE(session.WantsClose());
    EXPECT_TRUE(session.LogError().empty());
    ASSERT_EQ(session.Results().size(), 400u);
    int outcomes[3] = {0, 0, 0};
    std::ifstream in(log);
    std::string line;
    for (const std::string& result : session.Results()) {
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, result);
        char outcome[8] = {};
        int turns = -1, seconds = -1;
        ASSERT_EQ(std::sscanf(result.c_str(), "%7s turns=%d time=%d", outcome, &turns, &seconds), 3) << result;
        const std::string word = outcome;
        outcomes[word == "won" ? 0 : word == "drawn" ? 1 : 2] += 1;
        EXPECT_TRUE(word == "won" || word == "drawn" || word == "lost") << result;
        if (word == "drawn") {
            EXPECT_GE(turns, draughts::QuietTurnsForDraw) << result;
        }
        EXPECT_GT(seconds, 0);
    }
    EXPECT_GT(outcomes[0], 0);
    EXPECT_GT(outcomes[1], 0);
    EXPECT_GT(outcomes[2], 0);
    std::remove(log.c_str());
}

TEST(DraughtsSettings, WordsAndTheirErrors) {
    struct Case {
        const char* line;
        bool ok;
    };
    const Case cases[] = {
        {"", true},
        {"seed=7 games=3 opponent=depth4 colour=red first=alternate log=\"a b.log\" close-delay-ms=0 pdn=c.pdn", true},
        {"opponent=random", true},
        {"opponent=depth0", false},
        {"opponent=depth9", false},
        {"opponent=deep", false},
        {"colour=blue", false},
        {"first=nobody", false},
        {"games=-1", false},
        {"seed=1 seed=2", false},
        {"level=expert", false},
        {"log=", false},
        {"pdn=", false},
        {"pdn=games.pdn pdn=other.pdn", false},
        {"log=\"open", false},
    };
    for (const Case& c : cases) {
        draughts::Settings s;
        s.seed = 99;
        const std::string error = draughts::ParseSettings(std::string_view(c.line), s);
        EXPECT_EQ(error.empty(), c.ok) << c.line << ": " << error;
        if (!c.ok) {
            EXPECT_EQ(s.seed, 99u) << "a bad line leaves the settings alone";
        }
    }
    draughts::Settings s;
    ASSERT_EQ(draughts::ParseSettings(std::string_view(cases[1].line), s), "");
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.games, 3);
    EXPECT_EQ(s.opponentDepth, 4);
    EXPECT_EQ(s.colour, draughts::Colour::Red);
    EXPECT_EQ(s.first, draughts::FirstMove::Alternate);
    EXPECT_EQ(s.logPath, "a b.log");
    EXPECT_EQ(s.pdnPath, "c.pdn");
    EXPECT_EQ(s.closeDelayMs, 0);
}

}  // namespace
