// Dravelo in real games: the player's whole main loop against the stand-in Internet
// Checkers on the desk, with every turn that moved timed. Prints the games' results,
// the time of a move that needed the 12-turn search (minimum, median, 90th percentile,
// maximum) and the games played per second of wall time.
//   checkers_play_benchmark [GAMES [OPPONENT [SEED]]]   defaults: 30 depth2 1
#include <algorithm>
#include <chrono>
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
    if (checkers::TheCheckersPlay().movesMade != before) (choices > 1 ? searchedMs : forcedMs).push_back(ms);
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
    "played per second of wall time.\n"
    "\n"
    "settings, in this order (defaults in brackets):\n"
    "  GAMES      games to play [30]\n"
    "  OPPONENT   the stand-in's opponent: random, or depthN for a search N turns deep [depth2]\n"
    "  SEED       the stand-in's seed [1]\n"
    "\n"
    "example: build/tools/checkers/checkers_play_benchmark 10 random 3\n";

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    if (argc > 4) {
        std::fprintf(stderr, "checkers_play_benchmark: '%s' is one word too many (--help tells the settings)\n",
                     argv[4]);
        return 2;
    }
    const int games = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string opponent = argc > 2 ? argv[2] : "depth2";
    const std::string seed = argc > 3 ? argv[3] : "1";
    draughts::Settings settings;
    const std::string error = draughts::ParseSettings(
        std::vector<std::string>{"opponent=" + opponent, "seed=" + seed, "first=alternate", "close-delay-ms=0"},
        settings);
    if (!error.empty() || games < 1) {
        std::fprintf(stderr, "usage: checkers_play_benchmark [GAMES [random|depthN [SEED]]]%s%s\n",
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
    return 0;
}
