// checkers_match: one engine against another with no screen, from a fixed set
// of balanced openings, each opening played twice with the colours changed.
// The engines: the strong engine, Dravelo's own move choice (the 12-turn
// search with its random shuffle, as the player calls it) and the stand-in
// game's opponent (random, or its minimax to depth 1 to 8). Games are drawn
// by the game's own rule, 50 turns of each side without a capture or a
// crowning; games run in parallel in child processes.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "checkers/engine/board.h"
#include "checkers/engine/endgame.h"
#include "checkers/engine/moves.h"
#include "checkers/engine/search.h"
#include "checkers/engine/strong_eval.h"
#include "checkers/engine/strong_hash.h"
#include "checkers/engine/strong_move.h"
#include "checkers/engine/strong_search.h"
#include "checkers/engine/strong_state.h"
#include "checkers/engine/strong_turns.h"
#include "games/checkers/draughts_opponent.h"
#include "games/checkers/draughts_rules.h"
#include "games/checkers/draughts_session.h"
#include "tools/common/help.h"

using namespace checkers;

namespace {

// The openings: the first three turns of each game, squares numbered 1 to 32
// (square s of the engine is s + 1, row 0 at the top), the side that starts
// at the bottom moving first; "x" marks a capture. Of the 216 positions three
// turns can reach, the 120 that the strong engine, searching 18 turns deep,
// scores closest to even, the most even first; the comment is that score, in
// hundredths of a man for the side that moved first.
const char* const Openings[][3] = {
    {"24-19", "11-15", "23-18"},  // 0
    {"24-19", "11-15", "22-17"},  // 0
    {"24-19", "11-15", "21-17"},  // 0
    {"24-19", "11-15", "19-16"},  // 0
    {"24-19", "11-16", "23-18"},  // 0
    {"24-19", "11-16", "19-15"},  // 0
    {"24-19", "10-14", "28-24"},  // 0
    {"24-19", "10-14", "23-18"},  // 0
    {"24-19", "10-14", "21-17"},  // 0
    {"24-19", "10-14", "19-15"},  // 0
    {"24-19", "9-13", "22-17"},   // 0
    {"24-19", "9-14", "28-24"},   // 0
    {"24-19", "9-14", "27-24"},   // 0
    {"24-19", "9-14", "23-18"},   // 0
    {"24-19", "9-14", "22-18"},   // 0
    {"24-19", "9-14", "21-17"},   // 0
    {"24-20", "12-16", "27-24"},  // 0
    {"24-20", "12-16", "23-19"},  // 0
    {"24-20", "12-16", "22-17"},  // 0
    {"24-20", "12-16", "21-17"},  // 0
    {"24-20", "11-15", "23-19"},  // 0
    {"24-20", "11-15", "22-18"},  // 0
    {"24-20", "10-14", "23-18"},  // 0
    {"24-20", "10-14", "21-17"},  // 0
    {"24-20", "10-15", "23-19"},  // 0
    {"24-20", "10-15", "22-18"},  // 0
    {"24-20", "9-13", "22-17"},   // 0
    {"24-20", "9-14", "23-18"},   // 0
    {"24-20", "9-14", "21-17"},   // 0
    {"23-18", "12-16", "24-19"},  // 0
    {"23-18", "11-16", "18-15"},  // 0
    {"23-18", "10-14", "22-17"},  // 0
    {"23-18", "10-14", "18-15"},  // 0
    {"23-18", "10-15", "24-19"},  // 0
    {"23-18", "10-15", "22-17"},  // 0
    {"23-18", "10-15", "18-14"},  // 0
    {"23-18", "9-13", "22-17"},   // 0
    {"23-18", "9-13", "18-14"},   // 0
    {"23-19", "11-15", "22-18"},  // 0
    {"23-19", "11-15", "19-16"},  // 0
    {"23-19", "11-16", "24-20"},  // 0
    {"23-19", "11-16", "22-17"},  // 0
    {"23-19", "11-16", "22-18"},  // 0
    {"23-19", "11-16", "21-17"},  // 0
    {"23-19", "10-14", "22-18"},  // 0
    {"23-19", "10-14", "21-17"},  // 0
    {"23-19", "9-13", "22-17"},   // 0
    {"23-19", "9-14", "22-18"},   // 0
    {"23-19", "9-14", "21-17"},   // 0
    {"22-17", "12-16", "23-19"},  // 0
    {"22-17", "11-15", "23-18"},  // 0
    {"22-17", "10-15", "24-19"},  // 0
    {"22-17", "10-15", "17-14"},  // 0
    {"22-17", "9-13", "17-14"},   // 0
    {"22-17", "9-14", "23-18"},   // 0
    {"22-18", "12-16", "23-19"},  // 0
    {"22-18", "11-16", "18-15"},  // 0
    {"22-18", "10-14", "21-17"},  // 0
    {"22-18", "10-14", "18-15"},  // 0
    {"22-18", "10-15", "24-19"},  // 0
    {"22-18", "10-15", "23-19"},  // 0
    {"22-18", "10-15", "21-17"},  // 0
    {"22-18", "9-13", "21-17"},   // 0
    {"21-17", "12-16", "23-19"},  // 0
    {"21-17", "12-16", "17-14"},  // 0
    {"21-17", "11-15", "22-18"},  // 0
    {"21-17", "10-15", "24-19"},  // 0
    {"21-17", "10-15", "17-14"},  // 0
    {"21-17", "9-13", "17-14"},   // 0
    {"21-17", "9-14", "22-18"},   // 0
    {"24-19", "11-16", "22-17"},  // 1
    {"24-19", "10-14", "22-18"},  // 1
    {"24-19", "9-13", "27-24"},   // -1
    {"24-19", "9-13", "23-18"},   // -1
    {"24-20", "11-16", "20x11"},  // -1
    {"24-20", "10-14", "23-19"},  // -1
    {"24-20", "10-14", "22-17"},  // -1
    {"24-20", "10-14", "22-18"},  // -1
    {"24-20", "9-13", "23-18"},   // -1
    {"24-20", "9-13", "22-18"},   // 1
    {"23-18", "10-14", "26-23"},  // 1
    {"23-18", "9-13", "18-15"},   // -1
    {"23-18", "9-14", "18x9"},    // 1
    {"23-19", "10-14", "22-17"},  // -1
    {"23-19", "9-13", "22-18"},   // 1
    {"22-18", "11-15", "18x11"},  // 1
    {"22-18", "10-15", "25-22"},  // 1
    {"21-17", "12-16", "24-19"},  // -1
    {"21-17", "12-16", "17-13"},  // -1
    {"21-17", "11-15", "17-14"},  // -1
    {"21-17", "11-16", "17-14"},  // 1
    {"21-17", "10-15", "17-13"},  // 1
    {"21-17", "9-14", "17-13"},   // 1
    {"24-19", "11-15", "28-24"},  // -2
    {"24-19", "10-14", "27-24"},  // -2
    {"24-20", "12-16", "22-18"},  // 2
    {"24-20", "10-15", "28-24"},  // -2
    {"24-20", "10-15", "27-24"},  // -2
    {"23-18", "11-15", "18x11"},  // -2
    {"23-18", "11-16", "22-17"},  // -2
    {"23-18", "10-14", "27-23"},  // -2
    {"22-17", "10-15", "25-22"},  // -2
    {"22-17", "10-15", "17-13"},  // -2
    {"22-17", "9-14", "25-22"},   // -2
    {"22-18", "11-16", "25-22"},  // -2
    {"24-19", "11-16", "28-24"},  // -3
    {"24-19", "11-16", "22-18"},  // 3
    {"24-19", "10-14", "22-17"},  // 3
    {"24-19", "9-13", "28-24"},   // 3
    {"24-20", "10-14", "28-24"},  // -3
    {"24-20", "9-13", "27-24"},   // -3
    {"23-18", "10-15", "21-17"},  // -3
    {"22-17", "12-16", "24-19"},  // 3
    {"22-17", "12-16", "17-13"},  // -3
    {"22-17", "12-16", "17-14"},  // -3
    {"22-17", "11-15", "17-14"},  // -3
    {"22-17", "10-14", "17x10"},  // 3
    {"22-17", "10-15", "23-19"},  // -3
    {"22-18", "12-16", "24-19"},  // 3
    {"22-18", "10-14", "25-22"},  // 3
};
constexpr int32_t OpeningCount = static_cast<int32_t>(sizeof(Openings) / sizeof(Openings[0]));

// Dravelo's depth, as its turn calls the search.
constexpr int32_t DraveloDepth = 12;

// A game that somehow runs this long is called a draw.
constexpr int32_t MaxGameTurns = 1000;

enum class EngineKind { Strong, Dravelo, StandIn };

struct Engine {
    EngineKind kind = EngineKind::Strong;
    int32_t standInDepth = 0;  // 0: random moves
    EvalWeights weights = DefaultEvalWeights;
    StrongSearchOptions options;
    std::string name;
};

struct MatchSettings {
    Engine first, second;
    int32_t openings = 100;
    int32_t moveMs = DefaultMoveMilliseconds;
    int32_t depth = 0;  // a fixed depth for the strong engine instead of the clock
    int32_t jobs = 1;
    int32_t firstOpening = 0;
    bool showMoves = false;
};

// "strong", "strong-no-TERM" (one evaluation term switched off),
// "strong-TERM=N" (its weight set), "dravelo", "random", "depthN".
bool ParseEngine(const std::string& word, Engine& engine, std::string& problem) {
    engine = Engine{};
    engine.name = word;
    if (word == "dravelo") {
        engine.kind = EngineKind::Dravelo;
        return true;
    }
    if (word == "random") {
        engine.kind = EngineKind::StandIn;
        return true;
    }
    if (word.rfind("depth", 0) == 0 && word.size() > 5) {
        char* end = nullptr;
        const long depth = std::strtol(word.c_str() + 5, &end, 10);
        if (*end != '\0' || depth < 1 || depth > draughts::MaxOpponentDepth) {
            problem = "the stand-in's depth runs from 1 to 8: " + word;
            return false;
        }
        engine.kind = EngineKind::StandIn;
        engine.standInDepth = static_cast<int32_t>(depth);
        return true;
    }
    if (word == "strong") return true;
    if (word.rfind("strong-", 0) == 0) {
        std::string term = word.substr(7);
        int32_t weight = 0;
        const size_t equals = term.find('=');
        if (equals != std::string::npos) {
            char* end = nullptr;
            weight = static_cast<int32_t>(std::strtol(term.c_str() + equals + 1, &end, 10));
            if (*end != '\0' || equals + 1 == term.size()) {
                problem = "a weight is a whole number: " + word;
                return false;
            }
            term = term.substr(0, equals);
        } else if (term.rfind("no-", 0) == 0) {
            term = term.substr(3);
            // Parts of the search.
            if (term == "reductions" || term == "threats" || term == "forced") {
                if (term == "reductions") engine.options.lateReductions = false;
                if (term == "threats") engine.options.threatExtension = false;
                if (term == "forced") engine.options.forcedTurnExtension = false;
                return true;
            }
        } else {
            problem = "unknown engine " + word;
            return false;
        }
        if (term == "king") {
            engine.weights.king = weight;
            return true;
        }
        const EvalTerm t = EvalTermNamed(term.c_str());
        if (t == EvalTerm::Count) {
            problem = "unknown evaluation term " + term;
            return false;
        }
        engine.weights.term[static_cast<int32_t>(t)] = weight;
        return true;
    }
    problem = "unknown engine " + word;
    return false;
}

bool ParseNumber(const std::string& text, long low, long high, int32_t& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// The error of the arguments, or an empty string when they are all understood.
std::string ParseSettings(int argc, char** argv, MatchSettings& settings) {
    bool haveFirst = false, haveSecond = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return "unknown word " + word;
        const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        std::string problem;
        if (key == "first") {
            if (!ParseEngine(value, settings.first, problem)) return problem;
            haveFirst = true;
        } else if (key == "second") {
            if (!ParseEngine(value, settings.second, problem)) return problem;
            haveSecond = true;
        } else if (key == "openings") {
            if (!ParseNumber(value, 1, OpeningCount, settings.openings))
                return "openings runs from 1 to " + std::to_string(OpeningCount);
        } else if (key == "from") {
            if (!ParseNumber(value, 1, OpeningCount, settings.firstOpening))
                return "from runs from 1 to " + std::to_string(OpeningCount);
            settings.firstOpening -= 1;
        } else if (key == "move-ms") {
            if (!ParseNumber(value, 1, 600000, settings.moveMs)) return "move-ms runs from 1 to 600000";
        } else if (key == "depth") {
            if (!ParseNumber(value, 1, StrongMaxDepth, settings.depth))
                return "depth runs from 1 to " + std::to_string(StrongMaxDepth);
        } else if (key == "moves") {
            if (value != "yes" && value != "no") return "moves is yes or no";
            settings.showMoves = value == "yes";
        } else if (key == "jobs") {
            if (!ParseNumber(value, 1, 64, settings.jobs)) return "jobs runs from 1 to 64";
        } else {
            return "unknown word " + word;
        }
    }
    if (!haveFirst || !haveSecond) return "both first= and second= are needed";
    if (settings.firstOpening + settings.openings > OpeningCount)
        return "only " + std::to_string(OpeningCount) + " openings are listed";
    return "";
}

// The stand-in's board of the same position, its bottom side being side 0.
draughts::Position ToStandIn(const CheckersPosition& p) {
    draughts::Position board;
    board.Clear((p.flags & SideToMoveBit) ? draughts::Side::Top : draughts::Side::Bottom);
    for (int32_t s = 0; s < SquareCount; ++s) {
        const uint32_t bit = SquareBit[s];
        const bool king = (p.kings & bit) != 0;
        draughts::Piece piece = draughts::Piece::None;
        if (p.side0Pieces & bit) piece = king ? draughts::Piece::BottomKing : draughts::Piece::BottomMan;
        if (p.side1Pieces & bit) piece = king ? draughts::Piece::TopKing : draughts::Piece::TopMan;
        board.Put(SquareRow(s), SquareColumn(s), piece);
    }
    return board;
}

CheckersMove FromStandIn(const draughts::Move& m) {
    const int32_t square = 4 * m.fromRow + (m.fromCol - 1 + (m.fromRow & 1)) / 2;
    const int32_t direction = 2 * (m.toRow > m.fromRow) + (m.toCol > m.fromCol);
    return MoveCode(square, direction);
}

bool Listed(const CheckersPosition& p, CheckersMove move) {
    MoveList list;
    const int32_t count = ListMoves(p, list);
    for (int32_t i = 0; i < count; ++i)
        if (list[i] == move) return true;
    return false;
}

// Side 1's position as side 0 sees its own: the board turned round.
CheckersPosition Turned(const CheckersPosition& p) {
    CheckersPosition t = SwapSides(p);
    t.flags ^= SideToMoveBit;
    return t;
}

// What the strong engine's moves were like, for the summary.
struct StrongFigures {
    int64_t searched = 0;  // moves with more than one turn to choose from
    int64_t depthCount[StrongMaxDepth + 1] = {};
    uint64_t nodes = 0;
    double seconds = 0;
    double longest = 0;
};

struct GamePlayer {
    const Engine& engine;
    const MatchSettings& settings;
    uint32_t seed;
    std::mt19937 rng;
};

// The turn the engine plays; the position is changed by it.
void PlayOneTurn(GamePlayer& player, CheckersPosition& position, const std::vector<uint64_t>& keys, int32_t quietTurns,
                 StrongFigures& figures) {
    const Engine& engine = player.engine;
    if (engine.kind == EngineKind::Strong) {
        static const Engine* lastStrong = nullptr;
        if (lastStrong != &engine) {
            // Two differently weighted strong engines do not share what they learnt.
            if (lastStrong != nullptr &&
                (std::memcmp(&lastStrong->weights, &engine.weights, sizeof(EvalWeights)) != 0 ||
                 std::memcmp(&lastStrong->options, &engine.options, sizeof(StrongSearchOptions)) != 0))
                ClearStrongTable(Strong.table);
            lastStrong = &engine;
        }
        Strong.weights = engine.weights;
        Strong.options = engine.options;
        StrongLimits limits;
        limits.moveMilliseconds = player.settings.depth > 0 ? 0 : player.settings.moveMs;
        limits.maxDepth = player.settings.depth;
        limits.seed = player.seed;
        const StrongGameContext context{keys.data(), static_cast<int32_t>(keys.size()), quietTurns};
        const StrongResult result = StrongSearch(position, limits, context);
        if (result.nodes > 0) {
            ++figures.searched;
            ++figures.depthCount[result.depth];
            figures.nodes += result.nodes;
            figures.seconds += result.seconds;
            figures.longest = std::max(figures.longest, result.seconds);
        }
        CheckersMove jumps[MaxJumpsPerTurn];
        const int32_t count = TurnAsMoves(position, result.turn, jumps);
        if (count == 0) {
            std::fprintf(stderr, "checkers_match: the strong engine's turn is not one of the rules' own\n");
            std::exit(3);
        }
        for (int32_t i = 0; i < count; ++i) MakeMove(position, jumps[i]);
        return;
    }
    const uint32_t side = position.flags & SideToMoveBit;
    if (engine.kind == EngineKind::Dravelo) {
        // The player always sees its own pieces as side 0 at the bottom.
        CheckersPosition view = side == 0 ? position : Turned(position);
        MoveList list;
        do {
            const int32_t count = ListMoves(view, list);
            const CheckersMove move = ChooseMove(view, list, count, DraveloDepth);
            MakeMove(view, move);
        } while ((view.flags & SideToMoveBit) == 0);
        position = side == 0 ? view : Turned(view);
        return;
    }
    draughts::Position board = ToStandIn(position);
    const draughts::Opponent opponent{engine.standInDepth};
    for (;;) {
        const draughts::Move m = draughts::ChooseOpponentMove(board, opponent, player.rng);
        const CheckersMove move = FromStandIn(m);
        if (!Listed(position, move)) {
            std::fprintf(stderr, "checkers_match: the stand-in's move is not one the engine's rules list\n");
            std::exit(3);
        }
        const draughts::MoveEffect effect = board.Play(m);
        MakeMove(position, move);
        if (effect.turnPasses) return;
    }
}

// Plays an opening turn written as "a-b" or "axb"; false if it is not legal.
bool PlayOpeningTurn(CheckersPosition& position, const char* text) {
    int32_t from = 0, to = 0;
    char mark = 0;
    if (std::sscanf(text, "%d%c%d", &from, &mark, &to) != 3) return false;
    TurnList list;
    GenerateTurns(position, list);
    for (int32_t i = 0; i < list.count; ++i) {
        const StrongTurn& t = list.turns[i];
        if (t.from + 1 == from && t.to + 1 == to && (t.captures != 0) == (mark == 'x')) {
            PlayTurn(position, t);
            return true;
        }
    }
    return false;
}

enum class Outcome { Won, Drawn, Lost };

struct GameRecord {
    Outcome outcome;  // for the first engine
    int32_t turns;
    const char* reason;
    std::string moves;  // every turn after the opening, as "a-b" or "axb"
};

// A turn as the squares its piece left and reached, numbered from 1.
std::string TurnText(const CheckersPosition& before, const CheckersPosition& after) {
    const uint32_t side = before.flags & SideToMoveBit;
    const uint32_t was = side ? before.side1Pieces : before.side0Pieces,
                   is = side ? after.side1Pieces : after.side0Pieces;
    const int32_t to = (is & ~was) ? std::countr_zero(is & ~was) : -1;
    const int32_t from = (was & ~is) ? std::countr_zero(was & ~is) : to;
    const bool took = PieceCount(after) != PieceCount(before);
    char text[16];
    std::snprintf(text, sizeof text, " %d%c%d", from + 1, took ? 'x' : '-', to + 1);
    return text;
}

GameRecord PlayGame(const MatchSettings& settings, int32_t game, StrongFigures& figures) {
    const int32_t opening = settings.firstOpening + game / 2;
    const bool firstIsSide0 = game % 2 == 0;
    const uint32_t seed = static_cast<uint32_t>(game + 1);
    GamePlayer first{settings.first, settings, seed, std::mt19937(seed)};
    GamePlayer second{settings.second, settings, seed + 7919, std::mt19937(seed + 7919)};
    checkers::Engine.random.Seed(seed);
    ResetStrongEngine();

    CheckersPosition position = OpeningPosition;
    int32_t quietTurns = 0, turns = 0;
    std::vector<uint64_t> keys;  // since the last man move or capture
    std::string moves;
    for (int32_t i = 0; i < 3; ++i) {
        const CheckersPosition before = position;
        if (!PlayOpeningTurn(position, Openings[opening][i])) {
            std::fprintf(stderr, "checkers_match: opening %d, turn %s is not legal\n", opening + 1,
                         Openings[opening][i]);
            std::exit(3);
        }
        quietTurns = PieceCount(position) != PieceCount(before) ? 0 : quietTurns + 1;
        ++turns;
    }
    for (;;) {
        TurnList list;
        GenerateTurns(position, list);
        const uint32_t side = position.flags & SideToMoveBit;
        const bool firstToMove = (side == 0) == firstIsSide0;
        if (list.count == 0) return {firstToMove ? Outcome::Lost : Outcome::Won, turns, "no move", moves};
        if (quietTurns >= draughts::QuietTurnsForDraw) return {Outcome::Drawn, turns, "quiet turns", moves};
        if (turns >= MaxGameTurns) return {Outcome::Drawn, turns, "too long", moves};
        const CheckersPosition before = position;
        PlayOneTurn(firstToMove ? first : second, position, keys, quietTurns, figures);
        ++turns;
        if (settings.showMoves) moves += TurnText(before, position);
        const uint32_t moverBefore = side == 0 ? before.side0Pieces : before.side1Pieces;
        const uint32_t moverAfter = side == 0 ? position.side0Pieces : position.side1Pieces;
        const bool took = PieceCount(position) != PieceCount(before);
        const bool crowned = std::popcount(moverAfter & ~position.kings) < std::popcount(moverBefore & ~before.kings);
        quietTurns = took || crowned ? 0 : quietTurns + 1;
        const bool manMoved = (moverAfter & ~position.kings) != (moverBefore & ~before.kings);
        if (took || manMoved) {
            keys.clear();
        } else {
            keys.push_back(StrongHash(before));
        }
    }
}

const char* OutcomeWord(Outcome o) { return o == Outcome::Won ? "won" : o == Outcome::Drawn ? "drawn" : "lost"; }

// A child process plays games job, job + jobs, ... and writes one line per
// game, then one line of the strong engine's figures.
void RunJob(const MatchSettings& settings, int32_t job, int out) {
    StrongFigures figures;
    const int32_t games = 2 * settings.openings;
    for (int32_t game = job; game < games; game += settings.jobs) {
        const GameRecord r = PlayGame(settings, game, figures);
        const int32_t opening = settings.firstOpening + game / 2;
        char line[256];
        const int n =
            std::snprintf(line, sizeof line, "G %d %d game %3d  opening %3d (%s %s %s)  %s as %s: %s, %d turns, %s\n",
                          game, static_cast<int>(r.outcome), game + 1, opening + 1, Openings[opening][0],
                          Openings[opening][1], Openings[opening][2], settings.first.name.c_str(),
                          game % 2 == 0 ? "side 0" : "side 1", OutcomeWord(r.outcome), r.turns, r.reason);
        if (write(out, line, static_cast<size_t>(n)) != n) std::exit(4);
        if (settings.showMoves) {
            std::string text = "M ";
            text += std::to_string(game);
            text += r.moves;
            text += '\n';
            if (write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(4);
        }
    }
    char summary[2048];
    int n = std::snprintf(summary, sizeof summary, "F %lld %llu %.6f %.6f", static_cast<long long>(figures.searched),
                          static_cast<unsigned long long>(figures.nodes), figures.seconds, figures.longest);
    for (int64_t c : figures.depthCount)
        n += std::snprintf(summary + n, sizeof summary - static_cast<size_t>(n), " %lld", static_cast<long long>(c));
    n += std::snprintf(summary + n, sizeof summary - static_cast<size_t>(n), "\n");
    if (write(out, summary, static_cast<size_t>(n)) != n) std::exit(4);
}

struct Totals {
    int32_t won = 0, drawn = 0, lost = 0;
    StrongFigures figures;
};

void TakeLine(const std::string& line, Totals& totals) {
    if (line.rfind("G ", 0) == 0) {
        int game = 0, outcome = 0, skip = 0;
        std::sscanf(line.c_str(), "G %d %d %n", &game, &outcome, &skip);
        std::fputs(line.c_str() + skip, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (outcome == static_cast<int>(Outcome::Won)) ++totals.won;
        if (outcome == static_cast<int>(Outcome::Drawn)) ++totals.drawn;
        if (outcome == static_cast<int>(Outcome::Lost)) ++totals.lost;
        return;
    }
    if (line.rfind("M ", 0) == 0) {
        std::printf("  moves:%s\n", line.c_str() + line.find(' ', 2));
        return;
    }
    if (line.rfind("F ", 0) == 0) {
        const char* p = line.c_str() + 2;
        char* end = nullptr;
        StrongFigures& f = totals.figures;
        f.searched += std::strtoll(p, &end, 10);
        f.nodes += std::strtoull(end, &end, 10);
        f.seconds += std::strtod(end, &end);
        f.longest = std::max(f.longest, std::strtod(end, &end));
        for (int64_t& c : f.depthCount) c += std::strtoll(end, &end, 10);
    }
}

void PrintSummary(const MatchSettings& settings, const Totals& t) {
    const int32_t n = t.won + t.drawn + t.lost;
    std::printf("result: %d games, %d won, %d drawn, %d lost\n", n, t.won, t.drawn, t.lost);
    if (n > 0) {
        const double mean = (t.won + 0.5 * t.drawn) / n;
        double spread = 0;
        if (n > 1) {
            const double sq =
                t.won * (1 - mean) * (1 - mean) + t.drawn * (0.5 - mean) * (0.5 - mean) + t.lost * mean * mean;
            spread = 1.96 * std::sqrt(sq / (n - 1)) / std::sqrt(static_cast<double>(n));
        }
        std::printf("score: %.1f %% (95 %% interval %.1f to %.1f %%) for %s against %s\n", 100 * mean,
                    100 * std::max(0.0, mean - spread), 100 * std::min(1.0, mean + spread), settings.first.name.c_str(),
                    settings.second.name.c_str());
    }
    const StrongFigures& f = t.figures;
    if (f.searched > 0) {
        int64_t seen = 0;
        int32_t median = 0;
        for (int32_t d = 0; d <= StrongMaxDepth; ++d) {
            seen += f.depthCount[d];
            if (2 * seen >= f.searched) {
                median = d;
                break;
            }
        }
        std::printf("strong: %lld moves searched, median depth %d, %.2f M nodes/s, longest move %.3f s\n",
                    static_cast<long long>(f.searched), median, f.seconds > 0 ? f.nodes / f.seconds / 1e6 : 0.0,
                    f.longest);
    }
}

int RunMatch(const MatchSettings& settings) {
    // Built once, before the children are made: they share it.
    InitStrongEngine();
    std::printf("match: %s against %s, %d openings, both colours, %s, %d jobs\n", settings.first.name.c_str(),
                settings.second.name.c_str(), settings.openings,
                settings.depth > 0 ? ("depth " + std::to_string(settings.depth)).c_str()
                                   : (std::to_string(settings.moveMs) + " ms a move").c_str(),
                settings.jobs);
    std::fflush(stdout);
    std::vector<pollfd> pipes;
    std::vector<pid_t> children;
    for (int32_t job = 0; job < settings.jobs; ++job) {
        int fds[2];
        if (pipe(fds) != 0) return 4;
        const pid_t pid = fork();
        if (pid < 0) return 4;
        if (pid == 0) {
            close(fds[0]);
            RunJob(settings, job, fds[1]);
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        pipes.push_back({fds[0], POLLIN, 0});
        children.push_back(pid);
    }
    Totals totals;
    std::vector<std::string> partial(pipes.size());
    size_t open = pipes.size();
    while (open > 0) {
        if (poll(pipes.data(), pipes.size(), -1) < 0) return 4;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || !(pipes[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t got = read(pipes[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
                continue;
            }
            partial[i].append(buffer, static_cast<size_t>(got));
            size_t newline;
            while ((newline = partial[i].find('\n')) != std::string::npos) {
                TakeLine(partial[i].substr(0, newline), totals);
                partial[i].erase(0, newline + 1);
            }
        }
    }
    int failures = 0;
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    PrintSummary(settings, totals);
    return failures == 0 ? 0 : 3;
}

const char* const Help =
    "checkers_match: plays one checkers engine against another with no screen, from a\n"
    "fixed table of balanced openings (the first three turns of each), every opening\n"
    "twice with the colours changed. A game is won by the side whose opponent has no\n"
    "move and drawn after 50 turns of each side without a capture or a crowning. Prints\n"
    "a line per game, then \"result: N games, W won, D drawn, L lost\" for the first\n"
    "engine, its score with the 95 % interval, and the strong engine's median depth and\n"
    "nodes per second.\n"
    "\n"
    "settings (defaults in brackets):\n"
    "  first=ENGINE     the engine whose results are counted (needed)\n"
    "  second=ENGINE    its opponent (needed)\n"
    "  openings=N       openings to play, each with both colours [100]\n"
    "  from=N           the first opening of the table to play [1]\n"
    "  move-ms=N        the strong engine's time a move, in milliseconds [1000]\n"
    "  depth=N          instead, a fixed depth for the strong engine: the same games\n"
    "                   every time\n"
    "  jobs=N           games played at once, in child processes [1]\n"
    "  moves=yes|no     print each game's turns after its line [no]\n"
    "\n"
    "engines:\n"
    "  strong           the strong engine\n"
    "  strong-no-TERM   the same with one evaluation term off: back-rank, advance,\n"
    "                   runaway, centre, mobility, trapped-king, tempo, trade, corner\n"
    "  strong-no-reductions, strong-no-threats, strong-no-forced: the same without\n"
    "                   its late move reductions, its look at threatened captures at\n"
    "                   the horizon, or its free turn for a forced move\n"
    "  strong-TERM=N    the same with that term's weight (or king=N, the king's worth\n"
    "                   in hundredths of a man) set to N\n"
    "  dravelo          Dravelo's own move choice, a 12-turn search\n"
    "  random           the stand-in game's opponent playing at random\n"
    "  depthN           the stand-in game's opponent searching N turns, 1 to 8\n"
    "\n"
    "example: build/tools/checkers/checkers_match first=strong second=dravelo openings=100 jobs=6\n";

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    MatchSettings settings;
    const std::string problem = ParseSettings(argc, argv, settings);
    if (!problem.empty()) {
        std::fprintf(stderr, "checkers_match: %s (see checkers_match --help)\n", problem.c_str());
        return 2;
    }
    return RunMatch(settings);
}
