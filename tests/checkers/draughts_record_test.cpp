// The game record as another checkers program meets it: read back by a small strict
// reader of Portable Draughts Notation written here, every game replays by the game's
// own rules to the position it ended in, with the result its log line gave.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "games/checkers/draughts_session.h"

namespace {

using draughts::Phase;
using draughts::Piece;
using draughts::Position;
using draughts::Side;

// --- a strict reader of the notation ---

struct PdnMove {
    std::vector<int> squares;  // from, then every landing
    bool capture = false;
};

struct PdnGame {
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<PdnMove> moves;
    std::string result;  // the token that ends the movetext

    std::string Tag(const std::string& name) const {
        for (const auto& [n, v] : tags)
            if (n == name) return v;
        return "";
    }
    bool HasTag(const std::string& name) const {
        for (const auto& [n, v] : tags)
            if (n == name) return true;
        return false;
    }
};

// Reads every game of `text`, or says in `error` where the text leaves the grammar:
//   game     := tag-line+ blank-line movetext blank-line
//   tag-line := '[' Name ' "' value '"]'
//   movetext := (number '.' move move?)* result, tokens split by one blank or a line end,
//               no line longer than 79 characters
//   move     := square ('-' square | ('x' square)+), squares 1 to 32
//   result   := 1-0 | 0-1 | 1/2-1/2 | *, the same as the Result tag
std::vector<PdnGame> ReadPdn(const std::string& text, std::string& error) {
    static const std::regex tagLine(R"re(\[([A-Za-z0-9_]+) "([^"\\]*)"\])re");
    static const std::regex number(R"(([1-9][0-9]*)\.)");
    static const std::regex move(R"(([1-9][0-9]?)((-[1-9][0-9]?)|(x[1-9][0-9]?)+))");
    static const std::regex result(R"(1-0|0-1|1/2-1/2|\*)");
    std::vector<PdnGame> games;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (text.empty() || text.back() != '\n') error = "the text does not end with a line end";
    size_t i = 0;
    auto fail = [&](const std::string& why) {
        if (error.empty()) error = "line " + std::to_string(i + 1) + ": " + why;
        return games;
    };
    while (error.empty() && i < lines.size()) {
        PdnGame game;
        std::smatch m;
        while (i < lines.size() && std::regex_match(lines[i], m, tagLine)) game.tags.emplace_back(m[1], m[2]), ++i;
        if (game.tags.empty()) return fail("a game begins with its tags, not \"" + lines[i] + "\"");
        if (i == lines.size() || !lines[i].empty()) return fail("a blank line follows the tags");
        ++i;
        int expectedNumber = 1;
        int movesSinceNumber = 2;
        while (game.result.empty()) {
            if (i == lines.size() || lines[i].empty()) return fail("the movetext ends without a result");
            if (lines[i].size() > 79) return fail("a line longer than 79 characters");
            std::istringstream words(lines[i]);
            std::string token;
            size_t spaces = 0;
            for (char ch : lines[i]) spaces += ch == ' ';
            size_t tokens = 0;
            while (words >> token) {
                ++tokens;
                if (!game.result.empty()) return fail("\"" + token + "\" after the result");
                if (std::regex_match(token, m, number)) {
                    if (std::stoi(m[1]) != expectedNumber || movesSinceNumber == 0)
                        return fail("move number " + token + " out of its place");
                    ++expectedNumber, movesSinceNumber = 0;
                } else if (std::regex_match(token, move)) {
                    if (movesSinceNumber == 2) return fail("a move without its number: " + token);
                    ++movesSinceNumber;
                    PdnMove pm;
                    pm.capture = token.find('x') != std::string::npos;
                    std::string square;
                    for (char ch : token + "-") {
                        if (ch == '-' || ch == 'x') {
                            pm.squares.push_back(std::stoi(square));
                            square.clear();
                        } else {
                            square += ch;
                        }
                    }
                    for (int s : pm.squares)
                        if (s > 32) return fail("no square " + std::to_string(s));
                    game.moves.push_back(pm);
                } else if (std::regex_match(token, result)) {
                    if (movesSinceNumber == 0) return fail("a move number before the result");
                    game.result = token;
                } else {
                    return fail("\"" + token + "\" is no token of movetext");
                }
            }
            if (tokens == 0 || spaces != tokens - 1 || lines[i].front() == ' ')
                return fail("tokens stand one blank apart");
            ++i;
        }
        if (game.result != game.Tag("Result")) return fail("the result token differs from the Result tag");
        if (i == lines.size() || !lines[i].empty()) return fail("a blank line ends a game");
        ++i;
        games.push_back(game);
    }
    return games;
}

// --- the replay, on the game's own rules ---

// Square n as the notation numbers it, with Black's end of the board at the top: four
// to a row, seen from White, row 0 holding 1 to 4 on its dark squares.
void SquareAt(int n, int& row, int& col) {
    row = (n - 1) / 4;
    col = 2 * ((n - 1) % 4) + (row % 2 == 0 ? 1 : 0);
}

// The position the notation begins from: Black (the top side here) on 1 to 12 to move,
// or the FEN tag's pieces.
bool StartOf(const PdnGame& game, Position& p, std::string& error) {
    if (game.Tag("SetUp") != "1") {
        p.Start(Side::Top);
        return !game.HasTag("FEN") || (error = "a FEN without SetUp", false);
    }
    static const std::regex fen(R"(([BW]):W([K0-9,]*):B([K0-9,]*))");
    std::smatch m;
    const std::string text = game.Tag("FEN");
    if (!std::regex_match(text, m, fen)) return error = "FEN \"" + text + "\"", false;
    p.Clear(m[1] == "B" ? Side::Top : Side::Bottom);
    for (int side = 0; side < 2; ++side) {
        std::istringstream pieces(m[2 + side].str());
        for (std::string piece; std::getline(pieces, piece, ',');) {
            const bool king = !piece.empty() && piece[0] == 'K';
            const int n = std::stoi(piece.substr(king ? 1 : 0));
            int row, col;
            SquareAt(n, row, col);
            const bool white = side == 0;
            p.Put(row, col,
                  white ? (king ? Piece::BottomKing : Piece::BottomMan) : (king ? Piece::TopKing : Piece::TopMan));
        }
    }
    return true;
}

// Plays every move, each step and jump checked against the rules; false with `error`
// at the first that the rules refuse or that leaves the turn unfinished.
bool Replay(const PdnGame& game, Position& p, std::string& error) {
    if (!StartOf(game, p, error)) return false;
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const PdnMove& pm = game.moves[i];
        const std::string where = "move " + std::to_string(i / 2 + 1) + (i % 2 ? " (White)" : " (Black)");
        if (!pm.capture && pm.squares.size() != 2) return error = where + ": a step has two squares", false;
        for (size_t k = 0; k + 1 < pm.squares.size(); ++k) {
            draughts::Move m{};
            int r, c;
            SquareAt(pm.squares[k], r, c);
            m.fromRow = int8_t(r), m.fromCol = int8_t(c);
            SquareAt(pm.squares[k + 1], r, c);
            m.toRow = int8_t(r), m.toCol = int8_t(c);
            if (m.IsJump() != pm.capture || !p.IsLegal(m)) return error = where + ": not legal here", false;
            const bool last = k + 2 == pm.squares.size();
            if (p.Play(m).turnPasses != last) return error = where + ": the jumps end too soon or too late", false;
        }
    }
    return true;
}

// --- the session, played by a random user ---

int CentreX(int col) { return draughts::BoardLeft + draughts::SquareSize * col + draughts::SquareSize / 2; }
int CentreY(int row) { return draughts::BoardTop + draughts::SquareSize * row + draughts::SquareSize / 2; }

struct Played {
    std::vector<Position> finals;  // each finished game's last position
    std::vector<std::string> results;
    std::string record;
};

Played PlayGames(draughts::Session& session, const std::string& pdn, uint32_t seed) {
    Played out;
    std::mt19937 rng(seed);
    Phase was = session.CurrentPhase();
    for (int ticks = 0; !session.WantsClose() && ticks < 3000000; ++ticks) {
        if (session.CurrentPhase() == Phase::PlayerToMove) {
            draughts::MoveSet moves;
            session.GetPosition().LegalMoves(moves);
            const draughts::Move m = moves.moves[size_t(std::uniform_int_distribution<int>(0, moves.count - 1)(rng))];
            session.Mouse(CentreX(m.fromCol), CentreY(m.fromRow), standin::MouseButton::Left, true);
            session.Mouse(CentreX(m.toCol), CentreY(m.toRow), standin::MouseButton::Left, false);
        }
        session.Tick(10);
        if (session.CurrentPhase() == Phase::GameOver && was != Phase::GameOver)
            out.finals.push_back(session.GetPosition());
        was = session.CurrentPhase();
    }
    out.results = session.Results();
    std::ifstream in(pdn, std::ios::binary);
    out.record.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return out;
}

// The game's final board seen from the notation's side: when the player began, the
// notation numbers from the bottom and the player is Black, the top side here.
Piece AsRecorded(const Position& final, int row, int col, bool playerBlack) {
    if (!playerBlack) return final.At(row, col);
    switch (final.At(draughts::BoardSize - 1 - row, draughts::BoardSize - 1 - col)) {
    case Piece::BottomMan: return Piece::TopMan;
    case Piece::BottomKing: return Piece::TopKing;
    case Piece::TopMan: return Piece::BottomMan;
    case Piece::TopKing: return Piece::BottomKing;
    case Piece::None: return Piece::None;
    }
    return Piece::None;
}

void ExpectRecordReplays(const Played& played, const std::string& opponentName) {
    std::string error;
    const std::vector<PdnGame> games = ReadPdn(played.record, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(games.size(), played.results.size()) << "a game in the record for every line in the log";
    ASSERT_EQ(played.finals.size(), played.results.size());
    static const std::regex date(R"([0-9]{4}\.[0-9]{2}\.[0-9]{2})");
    for (size_t g = 0; g < games.size(); ++g) {
        const PdnGame& game = games[g];
        SCOPED_TRACE("game " + std::to_string(g + 1) + ", " + played.results[g]);
        for (const char* tag : {"Event", "Site", "Date", "Round", "White", "Black", "Result"})
            EXPECT_TRUE(game.HasTag(tag)) << tag;
        EXPECT_EQ(game.Tag("Event"), "Internet Checkers");
        EXPECT_TRUE(std::regex_match(game.Tag("Date"), date)) << game.Tag("Date");
        EXPECT_EQ(game.Tag("Round"), std::to_string(g + 1));
        EXPECT_EQ(game.Tag("GameType"), "21");
        const bool playerBlack = game.Tag("Black").rfind("Player", 0) == 0;
        EXPECT_EQ(game.Tag(playerBlack ? "White" : "Black").find(opponentName), 0u) << "the opponent and its depth";

        Position replayed;
        ASSERT_TRUE(Replay(game, replayed, error)) << error;
        for (int row = 0; row < draughts::BoardSize; ++row)
            for (int col = 0; col < draughts::BoardSize; ++col)
                ASSERT_EQ(replayed.At(row, col), AsRecorded(played.finals[g], row, col, playerBlack))
                    << row << "," << col;

        // The result: the side left without a move lost; otherwise the quiet turns drew.
        draughts::MoveSet left;
        replayed.LegalMoves(left);
        const bool blackWon = left.count == 0 && replayed.ToMove() == Side::Bottom;
        const std::string expected = left.count > 0 ? "1/2-1/2" : blackWon ? "0-1" : "1-0";
        EXPECT_EQ(game.result, expected);
        const std::string outcome = played.results[g].substr(0, played.results[g].find(' '));
        const bool playerWon = blackWon == playerBlack;
        EXPECT_EQ(outcome, left.count > 0 ? "drawn" : playerWon ? "won" : "lost");
    }
}

std::string TempPath(const char* name) { return testing::TempDir() + name; }

TEST(DraughtsRecord, EveryGameReplaysToWhereItEnded) {
    struct Case {
        const char* words;
        int games;
        const char* opponent;
    } cases[] = {
        {"first=alternate opponent=random", 60, "Opponent, random moves (red)"},
        {"first=opponent colour=red opponent=depth2", 6, "Opponent, depth 2 (light)"},
        {"first=player opponent=depth1", 6, "Opponent, depth 1 (red)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string pdn = TempPath("draughts_record_test.pdn");
        draughts::Settings settings;
        ASSERT_EQ(draughts::ParseSettings(std::string_view(std::string(c.words) + " pdn=" + pdn), settings), "");
        settings.games = c.games;
        draughts::Session session(settings);
        const Played played = PlayGames(session, pdn, 11);
        ASSERT_EQ(int(played.results.size()), c.games);
        EXPECT_EQ(session.LogError(), "");
        ExpectRecordReplays(played, c.opponent);
        if (c.games >= 60) {
            // Enough games that a multiple jump and a draw are among them.
            EXPECT_TRUE(std::regex_search(played.record, std::regex(R"([0-9]+x[0-9]+x[0-9]+)")));
            EXPECT_TRUE(std::regex_search(played.record, std::regex(R"([ \n]1/2-1/2\n)")));
        }
        std::remove(pdn.c_str());
    }
}

TEST(DraughtsRecord, AGameFromASetPositionNamesItInAFen) {
    // The player to move with a double jump open, and a king on each side.
    const std::string pdn = TempPath("draughts_record_fen_test.pdn");
    draughts::Settings settings;
    settings.games = 1;
    settings.pdnPath = pdn;
    draughts::Session session(settings);
    Position p;
    p.Clear(Side::Bottom);
    p.Put(5, 4, Piece::BottomMan);
    p.Put(4, 5, Piece::TopMan);
    p.Put(2, 5, Piece::TopMan);
    p.Put(7, 0, Piece::BottomKing);
    p.Put(0, 1, Piece::TopKing);
    session.NewGameFrom(p);
    const Played played = PlayGames(session, pdn, 3);
    ASSERT_EQ(played.results.size(), 1u);
    // The player began, so it is Black and the numbers count from the bottom: its man on
    // (5, 4) stands on 10, its king in the corner (7, 0) on 4.
    EXPECT_NE(played.record.find("[SetUp \"1\"]\n[FEN \"B:W14,22,K32:BK4,10\"]"), std::string::npos) << played.record;
    EXPECT_NE(played.record.find("1. 10x17x26 "), std::string::npos) << played.record;
    ExpectRecordReplays(played, "Opponent, random moves (red)");
    std::remove(pdn.c_str());
}

TEST(DraughtsRecord, ARecordThatCannotBeWrittenIsTold) {
    draughts::Settings settings;
    settings.pdnPath = TempPath("no-such-folder/x/games.pdn");
    draughts::Session session(settings);
    EXPECT_NE(session.LogError().find("cannot write the game record"), std::string::npos) << session.LogError();
}

}  // namespace
