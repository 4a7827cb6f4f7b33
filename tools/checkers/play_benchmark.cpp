// Dravelo in real games: the player's whole main loop against the stand-in Internet
// Checkers on the desk, with every turn that moved timed. Prints the games' results,
// the time of a move that needed the 12-turn search (minimum, median, 90th percentile,
// maximum) and the games played per second of wall time, and a digest of the positions
// its moves left, so that two builds can be shown to play the very same games.
//   checkers_play_benchmark [GAMES [OPPONENT [SEED [MOVES_FILE]]]]   defaults: 30 depth2 1
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "checkers/board_reader.h"
#include "checkers/dravelo.h"
#include "checkers/engine/moves.h"
#include "checkers/turn.h"
#include "desk.h"
#include "framework/host.h"
#include "games/checkers/draughts_session.h"
#include "games/desk/game_on_desk.h"
#include "tools/common/help.h"

using namespace framework;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> searchedMs;  // moves chosen among several
std::vector<double> forcedMs;    // a single legal move: no search
PlayerProfile timed;

// FNV-1a over the four words of every position a move of Dravelo's left; with a
// file named, each of those positions is also written there, one a line.
uint64_t movesDigest = 0xcbf29ce484222325ull;
uint32_t movesRecorded = 0;
FILE* movesFile = nullptr;

void RecordMove(const checkers::CheckersPosition& after) {
    for (const uint32_t word : {after.side0Pieces, after.side1Pieces, after.kings, after.flags}) {
        for (int i = 0; i < 4; ++i) {
            movesDigest ^= (word >> (8 * i)) & 0xFF;
            movesDigest *= 0x100000001b3ull;
        }
    }
    ++movesRecorded;
    if (movesFile != nullptr) {
        std::fprintf(movesFile, "%08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32 "\n", after.side0Pieces,
                     after.side1Pieces, after.kings, after.flags);
    }
}

// How many moves the turn will choose among, read as the turn reads it.
int32_t MovesOnScreen(const WindowRect& game, const ScreenFrame& frame) {
    const checkers::IndicatorReading indicator = checkers::ReadIndicator(game, frame);
    if (indicator == checkers::IndicatorReading::NoMove) return 0;
    checkers::CheckersPosition position = checkers::TheCheckersPlay().position;
    position.flags &= ~checkers::SideToMoveBit;
    if (!checkers::ReadSquares(game, frame, position)) return 0;
    if (indicator == checkers::IndicatorReading::PlayerRed) std::swap(position.side0Pieces, position.side1Pieces);
    if ((position.flags & checkers::CapturePendingBit) &&
        !(position.side0Pieces & checkers::SquareBit[checkers::PendingSquare(position.flags)]))
        position.flags = 0;
    checkers::MoveList list;
    return checkers::ListMoves(position, list);
}

TurnVerdict TimedTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                      CursorGlide& glide) {
    const int32_t choices = MovesOnScreen(game, frame);
    const uint32_t before = checkers::TheCheckersPlay().movesMade;
    const Clock::time_point start = Clock::now();
    const TurnVerdict verdict = checkers::DraveloProfile().turn(game, frame, settings, glide);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (checkers::TheCheckersPlay().movesMade != before) {
        (choices > 1 ? searchedMs : forcedMs).push_back(ms);
        RecordMove(checkers::TheCheckersPlay().position);
    }
    return verdict;
}

int RunTimedDravelo(const char* arguments) { return RunPlayer(timed, arguments); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

const char* const Help =
    "checkers_play_benchmark: Dravelo's whole main loop against the stand-in Internet Checkers\n"
    "on the desk, every turn that moved timed. Prints the games' results, the time of a move\n"
    "that needed the 12-turn search (minimum, median, 90th percentile, maximum) and the games\n"
    "played per second of wall time, then a digest of the positions Dravelo's moves left: two\n"
    "builds that play the same games print the same digest.\n"
    "\n"
    "settings, in this order (defaults in brackets):\n"
    "  GAMES      games to play [30]\n"
    "  OPPONENT   the stand-in's opponent: random, or depthN for a search N turns deep [depth2]\n"
    "  SEED       the stand-in's seed [1]\n"
    "  MOVES_FILE also write every position a move of Dravelo's left to this file, one a line\n"
    "\n"
    "example: build/tools/checkers/checkers_play_benchmark 10 random 3\n";

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    if (argc > 5) {
        std::fprintf(stderr, "checkers_play_benchmark: '%s' is one word too many (--help tells the settings)\n",
                     argv[5]);
        return 2;
    }
    const int games = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string opponent = argc > 2 ? argv[2] : "depth2";
    const std::string seed = argc > 3 ? argv[3] : "1";
    if (argc > 4) {
        movesFile = std::fopen(argv[4], "w");
        if (movesFile == nullptr) {
            std::fprintf(stderr, "checkers_play_benchmark: cannot write %s\n", argv[4]);
            return 2;
        }
    }
    draughts::Settings settings;
    const std::string error = draughts::ParseSettings(
        std::vector<std::string>{"opponent=" + opponent, "seed=" + seed, "first=alternate", "close-delay-ms=0"},
        settings);
    if (!error.empty() || games < 1) {
        std::fprintf(stderr, "usage: checkers_play_benchmark [GAMES [random|depthN [SEED [MOVES_FILE]]]]%s%s\n",
                     error.empty() ? "" : ": ", error.c_str());
        return 2;
    }
    settings.games = games;

    desk::TheDesk().Reset({});
    timed = checkers::DraveloProfile();
    timed.turn = TimedTurn;
    draughts::Session session(settings);
    desk::GameOnDesk front(session, 40, 30);
    const Clock::time_point start = Clock::now();
    desk::PlayUntilClosed(
        front, RunTimedDravelo, "", [] { return false; }, games);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    int won = 0, drawn = 0, lost = 0;
    for (const std::string& line : session.Results()) {
        won += line.rfind("won", 0) == 0;
        drawn += line.rfind("drawn", 0) == 0;
        lost += line.rfind("lost", 0) == 0;
    }
    std::printf("games: %zu against %s (seed %s): %d won, %d drawn, %d lost\n", session.Results().size(),
                opponent.c_str(), seed.c_str(), won, drawn, lost);
    std::printf("searched moves: %zu, ms min %.2f median %.2f p90 %.2f max %.2f\n", searchedMs.size(),
                Percentile(searchedMs, 0), Percentile(searchedMs, 0.5), Percentile(searchedMs, 0.9),
                Percentile(searchedMs, 1));
    std::printf("forced moves: %zu, ms median %.3f\n", forcedMs.size(), Percentile(forcedMs, 0.5));
    std::printf("wall: %.2f s, %.2f games/s; desk time %.1f s\n", seconds, double(games) / seconds,
                double(desk::TheDesk().NowMs()) / 1000);
    std::printf("moves: %u, digest %016" PRIx64 "\n", movesRecorded, movesDigest);
    if (movesFile != nullptr) std::fclose(movesFile);
    return 0;
}
