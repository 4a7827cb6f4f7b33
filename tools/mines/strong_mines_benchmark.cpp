// Whole games of the stand-in's rules played without a screen: the strong engine and,
// for comparison, Lusmoor's own choice (ChooseCell), on the same dealt fields. Prints per level
// the games, the wins, the win rate with its 95 % Wilson interval and the time of one
// decision (median, 90th percentile, worst). With openings=N it deals N games per level
// and compares how often a first click in a corner, on an edge and in the middle shows 0
// with the exact chance under the first-click rule.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "framework/geometry.h"
#include "games/mines/mines_board.h"
#include "mines/engine/deduction.h"
#include "mines/engine/first_click.h"
#include "mines/engine/strong_choice.h"
#include "tools/common/help.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Level {
    const char* name;
    int32_t rows, cols, mines;
};
constexpr Level Levels[] = {{"beginner", 9, 9, 10}, {"intermediate", 16, 16, 40}, {"expert", 16, 30, 99}};

struct Options {
    int32_t games = 1000;
    int32_t jobs = 4;
    uint32_t seed = 1;
    bool levels[3] = {true, true, true};
    bool strong = true;
    bool lusmoor = true;
    int32_t openings = 0;
    bool countKnown = true;
    mines::StrongSettings settings = mines::DefaultStrongSettings;
};

const char* const Help =
    "strong_mines_benchmark: whole games on the stand-in's rules without a screen, played by the\n"
    "strong mine engine and by Lusmoor's own choice (ChooseCell) on the same dealt fields. Prints per\n"
    "level the games, wins, win rate with its 95 % Wilson interval and the time of one decision\n"
    "(median, 90th percentile, worst; the thread's processor time, so that a busy machine does not\n"
    "count). Progress goes to stderr.\n"
    "\n"
    "settings, as key=value words (defaults in brackets):\n"
    "  games=N          games per level [1000]\n"
    "  levels=LIST      beginner,intermediate,expert or a part of it [all three]\n"
    "  engines=LIST     strong,lusmoor or one of them [both]\n"
    "  jobs=N           threads for the strong engine's games [4]; Lusmoor's choice, whose\n"
    "                   generator is shared, plays on one\n"
    "  seed=N           the deal: game g of a level is dealt from seed and g [1]\n"
    "  first=WHERE      the strong engine's first click: best, corner, edge, centre or ROW,COL\n"
    "                   [best]\n"
    "  slack=X          guesses weighed among cells up to X times the least mine chance [2]\n"
    "  candidates=N     at most this many such cells [24]\n"
    "  depth=N          plies weighed per guess: 2 (the guess, then the best safety) or 3 [3]\n"
    "  refine=N         with depth=3, the best N by two plies weighed three deep [4]\n"
    "  deeper=N         with depth=3, cells weighed in the second ply [3]\n"
    "  bonus=X          a guess's prospect times 1 + X * its chance to leave a safe cell [0]\n"
    "  endgame=on|off   the search over the last layouts [on]\n"
    "  count=known|unknown  whether the strong engine is told the number of mines [known]\n"
    "  openings=N       instead of games: deal N games per level and count how often a first\n"
    "                   click in a corner, on an edge and in the middle shows 0 [0]\n"
    "\n"
    "example: build/tools/mines/strong_mines_benchmark games=10000 levels=expert jobs=4\n";

bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

bool ParseList(const std::string& text, const std::vector<std::string>& names, bool* chosen) {
    for (size_t i = 0; i < names.size(); ++i) chosen[i] = false;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string word = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto at = std::find(names.begin(), names.end(), word);
        if (at == names.end()) return false;
        chosen[at - names.begin()] = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// An error message, or empty when every word was understood.
std::string ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const size_t eq = word.find('=');
        if (eq == std::string::npos) return "unknown word '" + word + "'";
        const std::string key = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        int64_t n = 0;
        bool ok = true;
        if (key == "games") {
            ok = ParseInt(value, 1, 100000000, n);
            o.games = int32_t(n);
        } else if (key == "jobs") {
            ok = ParseInt(value, 1, 256, n);
            o.jobs = int32_t(n);
        } else if (key == "seed") {
            ok = ParseInt(value, 0, 4294967295ll, n);
            o.seed = uint32_t(n);
        } else if (key == "openings") {
            ok = ParseInt(value, 0, 100000000, n);
            o.openings = int32_t(n);
        } else if (key == "candidates") {
            ok = ParseInt(value, 1, mines::MaxCandidates, n);
            o.settings.maxCandidates = int32_t(n);
        } else if (key == "levels") {
            ok = ParseList(value, {"beginner", "intermediate", "expert"}, o.levels);
        } else if (key == "engines") {
            bool chosen[2];
            ok = ParseList(value, {"strong", "lusmoor"}, chosen);
            o.strong = chosen[0];
            o.lusmoor = chosen[1];
        } else if (key == "first") {
            const char* names[] = {"best", "corner", "edge", "centre"};
            ok = false;
            for (int k = 0; k < 4; ++k)
                if (value == names[k]) {
                    o.settings.firstClick = mines::FirstClickPolicy(k);
                    ok = true;
                }
            int row = 0, col = 0;
            char tail = 0;
            if (!ok && std::sscanf(value.c_str(), "%d,%d%c", &row, &col, &tail) == 2 && row >= 1 && col >= 1) {
                o.settings.firstRow = row;
                o.settings.firstCol = col;
                ok = true;
            }
        } else if (key == "slack") {
            char* end = nullptr;
            o.settings.candidateSlack = std::strtod(value.c_str(), &end);
            ok = !value.empty() && *end == '\0' && o.settings.candidateSlack >= 1;
        } else if (key == "depth") {
            ok = ParseInt(value, 2, mines::MaxLookahead, n);
            o.settings.lookaheadDepth = int32_t(n);
        } else if (key == "deeper") {
            ok = ParseInt(value, 1, mines::MaxCandidates, n);
            o.settings.deeperCandidates = int32_t(n);
        } else if (key == "refine") {
            ok = ParseInt(value, 1, mines::MaxCandidates, n);
            o.settings.refineCandidates = int32_t(n);
        } else if (key == "bonus") {
            char* end = nullptr;
            o.settings.progressBonus = std::strtod(value.c_str(), &end);
            ok = !value.empty() && *end == '\0' && o.settings.progressBonus >= 0;
        } else if (key == "count") {
            ok = value == "known" || value == "unknown";
            o.countKnown = value == "known";
        } else if (key == "endgame") {
            ok = value == "on" || value == "off";
            o.settings.endgame = value == "on";
        } else {
            return "unknown setting '" + key + "'";
        }
        if (!ok) return "bad value in '" + word + "'";
    }
    return "";
}

void DealGame(minesweeper::Board& board, const Level& level, uint32_t seed, int32_t game) {
    std::seed_seq sequence{seed, uint32_t(game), uint32_t(level.mines)};
    std::mt19937 random(sequence);
    board.Start(level.cols, level.rows, level.mines, random);
}

void ReadBoard(const minesweeper::Board& board, mines::MineGrid& grid) {
    grid.rows = board.Rows();
    grid.cols = board.Cols();
    for (int32_t r = 0; r <= grid.rows + 1; ++r)
        for (int32_t c = 0; c <= grid.cols + 1; ++c) {
            mines::MineCell& cell = grid.cells[mines::CellIndex(r, c)];
            if (r == 0 || c == 0 || r > grid.rows || c > grid.cols)
                cell = mines::CellBorder;
            else if (board.Look(r, c) == minesweeper::CellLook::Open)
                cell = mines::MineCell(board.Adjacent(r, c));
            else
                cell = mines::CellCovered;
        }
}

struct Tally {
    std::vector<float> decisionMs;
    int64_t guesses = 0;
    int64_t endgames = 0;
    int64_t inexact = 0;
    int64_t stuck = 0;                       // a choice that changed nothing: an engine fault
    int64_t budgetSpent = 0;                 // guesses that ran out of backtracking steps
    double worstMs[6] = {0, 0, 0, 0, 0, 0};  // by the strong engine's reason
};

// The calling thread's processor time: a decision's own cost, without the time the
// thread waited for a processor on a busy machine.
double ThreadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// One game; true when won.
template <typename Choose>
bool PlayGame(minesweeper::Board& board, mines::MineGrid& grid, Tally& tally, Choose choose) {
    const int32_t limit = board.Rows() * board.Cols() + 2;
    for (int32_t move = 0; move < limit && !board.Finished(); ++move) {
        ReadBoard(board, grid);
        const double start = ThreadMs();
        int32_t row = 0, col = 0, reason = 0;
        const bool finished = choose(grid, move == 0, row, col, reason);
        const double ms = ThreadMs() - start;
        tally.decisionMs.push_back(float(ms));
        tally.worstMs[reason] = std::max(tally.worstMs[reason], ms);
        if (finished || !board.Open(row, col)) {
            ++tally.stuck;
            break;
        }
    }
    return board.State() == minesweeper::BoardState::Won;
}

double Percentile(std::vector<float>& values, double p) {
    if (values.empty()) return 0;
    const size_t at = size_t(p * double(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + ptrdiff_t(at), values.end());
    return values[at];
}

void Report(const Level& level, const char* engine, int32_t games, int32_t won, Tally& tally, double seconds) {
    const double n = games;
    const double p = won / n;
    const double z = 1.959963984540054;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    const double median = Percentile(tally.decisionMs, 0.5);
    const double p90 = Percentile(tally.decisionMs, 0.9);
    const double worst =
        tally.decisionMs.empty() ? 0 : *std::max_element(tally.decisionMs.begin(), tally.decisionMs.end());
    std::printf("%-12s %-9s games %6d  won %6d  win rate %6.2f %%  (95 %% Wilson %6.2f .. %6.2f)\n", level.name, engine,
                games, won, 100 * p, 100 * (centre - half), 100 * (centre + half));
    std::printf("%-12s %-9s decisions %zu, cpu ms per decision: median %.4f  p90 %.4f  worst %.2f;  %.1f s\n", "", "",
                tally.decisionMs.size(), median, p90, worst, seconds);
    if (tally.guesses || tally.endgames || tally.inexact || tally.stuck) {
        std::printf(
            "%-12s %-9s guesses %lld (%lld out of budget), endgame searches %lld, inexact counts %lld, "
            "stuck %lld\n",
            "", "", (long long)tally.guesses, (long long)tally.budgetSpent, (long long)tally.endgames,
            (long long)tally.inexact, (long long)tally.stuck);
        std::printf("%-12s %-9s worst ms: first click %.2f, proved safe %.2f, endgame %.2f, guess %.2f\n", "", "",
                    tally.worstMs[0], tally.worstMs[1], tally.worstMs[2], tally.worstMs[3]);
    }
    std::fflush(stdout);
}

void RunStrong(const Level& level, const Options& o) {
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> done{0};
    std::vector<uint8_t> won(size_t(o.games), 0);
    std::vector<Tally> tallies(size_t(o.jobs));
    const Clock::time_point start = Clock::now();
    auto worker = [&](int32_t job) {
        std::unique_ptr<mines::StrongEngine> engine(new mines::StrongEngine{});
        mines::ResetStrongEngine(*engine, o.settings);
        minesweeper::Board board;
        mines::MineGrid grid{};
        Tally& tally = tallies[size_t(job)];
        for (int32_t g = next++; g < o.games; g = next++) {
            DealGame(board, level, o.seed, g);
            won[size_t(g)] =
                PlayGame(board, grid, tally,
                         [&](const mines::MineGrid& field, bool first, int32_t& row, int32_t& col, int32_t& reason) {
                             const mines::StrongChoice choice =
                                 mines::ChooseStrongCell(*engine, field, o.countKnown ? level.mines : -1, first);
                             row = choice.row;
                             col = choice.col;
                             tally.guesses += engine->lastReason == mines::StrongReason::Guess;
                             tally.endgames += engine->lastReason == mines::StrongReason::Endgame;
                             tally.inexact += !engine->lastExact;
                             tally.budgetSpent += engine->lastBudgetSpent;
                             reason = int32_t(engine->lastReason);
                             return choice.finished;
                         });
            const int32_t finished = ++done;
            if (finished % 500 == 0) std::fprintf(stderr, "%s strong: %d / %d games\n", level.name, finished, o.games);
        }
    };
    std::vector<std::thread> threads;
    for (int32_t j = 0; j < o.jobs; ++j) threads.emplace_back(worker, j);
    for (std::thread& t : threads) t.join();
    Tally all;
    for (Tally& t : tallies) {
        all.decisionMs.insert(all.decisionMs.end(), t.decisionMs.begin(), t.decisionMs.end());
        all.guesses += t.guesses;
        all.endgames += t.endgames;
        all.inexact += t.inexact;
        all.stuck += t.stuck;
        all.budgetSpent += t.budgetSpent;
        for (int k = 0; k < 6; ++k) all.worstMs[k] = std::max(all.worstMs[k], t.worstMs[k]);
    }
    int32_t wins = 0;
    for (uint8_t w : won) wins += w;
    Report(level, "strong", o.games, wins, all, std::chrono::duration<double>(Clock::now() - start).count());
}

void RunLusmoor(const Level& level, const Options& o) {
    Tally tally;
    int32_t wins = 0;
    const Clock::time_point start = Clock::now();
    minesweeper::Board board;
    mines::MineGrid grid{};
    for (int32_t g = 0; g < o.games; ++g) {
        DealGame(board, level, o.seed, g);
        framework::Random15 random;
        random.Seed(o.seed + uint32_t(g));
        mines::PixelPoint target{0, 0};
        wins += PlayGame(board, grid, tally, [&](mines::MineGrid& field, bool, int32_t& row, int32_t& col, int32_t&) {
            const mines::ChooseResult choice = mines::ChooseCell(field, 0, 0, target, false, nullptr, random);
            if (!choice.finished) target = mines::CellPoint(0, 0, choice.row, choice.col);
            row = choice.row;
            col = choice.col;
            return choice.finished;
        });
        if ((g + 1) % 2000 == 0) std::fprintf(stderr, "%s lusmoor: %d / %d games\n", level.name, g + 1, o.games);
    }
    Report(level, "lusmoor", o.games, wins, tally, std::chrono::duration<double>(Clock::now() - start).count());
}

// How often a first click shows 0, dealt against the exact chance.
void RunOpenings(const Level& level, const Options& o) {
    struct Spot {
        const char* name;
        int32_t at;
    };
    const int32_t cols = level.cols, rows = level.rows;
    const Spot spots[] = {
        {"top-left corner", 0},
        {"top-right corner", cols - 1},
        {"bottom-left corner", (rows - 1) * cols},
        {"bottom-right corner", rows * cols - 1},
        {"top edge, 2nd", 1},
        {"left edge, 2nd", cols},
        {"bottom edge, middle", (rows - 1) * cols + cols / 2},
        {"one in from a corner", cols + 1},
        {"centre", mines::FirstClickCell(rows, cols, level.mines, mines::FirstClickPolicy::Centre)},
        {"engine's best", mines::FirstClickCell(rows, cols, level.mines, mines::FirstClickPolicy::BestOpening)},
    };
    std::printf("%s: a first click showing 0, %d dealt games per cell\n", level.name, o.openings);
    for (const Spot& spot : spots) {
        int32_t zeros = 0;
        minesweeper::Board board;
        for (int32_t g = 0; g < o.openings; ++g) {
            DealGame(board, level, o.seed, g);
            board.Open(spot.at / cols + 1, spot.at % cols + 1);
            zeros += board.Adjacent(spot.at / cols + 1, spot.at % cols + 1) == 0;
        }
        const double exact = mines::OpeningChance(rows, cols, level.mines, spot.at);
        const double seen = double(zeros) / o.openings;
        const double sigma = std::sqrt(exact * (1 - exact) / o.openings);
        std::printf("  %-22s (%2d,%2d)  exact %.5f  dealt %.5f  (%+.1f sigma)\n", spot.name, spot.at / cols + 1,
                    spot.at % cols + 1, exact, seen, sigma > 0 ? (seen - exact) / sigma : 0.0);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    Options o;
    const std::string error = ParseOptions(argc, argv, o);
    if (!error.empty()) {
        std::fprintf(stderr, "strong_mines_benchmark: %s (see --help)\n", error.c_str());
        return 2;
    }
    for (int32_t l = 0; l < 3; ++l) {
        if (!o.levels[l]) continue;
        if (o.openings > 0) {
            RunOpenings(Levels[l], o);
            continue;
        }
        if (o.strong) RunStrong(Levels[l], o);
        if (o.lusmoor) RunLusmoor(Levels[l], o);
    }
    return 0;
}
