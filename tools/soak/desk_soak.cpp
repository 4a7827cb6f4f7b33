// desk_soak: plays many games on the desk, each player against its stand-in, while faults strike
// at random times drawn from a seed: the screen lock busy, the surface lost (restored at
// once, or only after a while), slow redraws, lost clicks, the game window moved,
// covered by another window or minimized for a while, the user moving the mouse. It
// checks that every game ends, that the scene's counts agree with the game's own result
// log, and (repeat=2) that the same seed plays the very same run again.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "checkers/dravelo.h"
#include "desk.h"
#include "framework/host.h"
#include "games/checkers/draughts_session.h"
#include "games/desk/game_on_desk.h"
#include "games/desk/png_writer.h"
#include "games/mines/mines_session.h"
#include "games/solitaire/klondike_session.h"
#include "mines/lusmoor.h"
#include "mines/turn.h"
#include "solitaire/quorvin.h"
#include "tools/common/help.h"

namespace {

const char* const Help =
    "desk_soak: Lusmoor plays many games against the stand-in Minesweeper on the desk,\n"
    "Quorvin many deals against the stand-in Solitaire and Dravelo against the stand-in\n"
    "Internet Checkers, while faults strike at random times\n"
    "drawn from the seed: the screen lock busy, the surface lost (restored at once, or only\n"
    "after a while), slow redraws, lost clicks, the game window moved, covered by another\n"
    "window or minimized for a while, the user moving the mouse. Every game must end, the\n"
    "scene's counts must agree with the game's result log, and with repeat=2 the same seed\n"
    "must play the very same run twice. Exit code 0 when all holds, 1 otherwise, 2 for a\n"
    "setting not understood.\n"
    "\n"
    "settings (key=value, defaults in brackets):\n"
    "  player=NAME      lusmoor, quorvin, dravelo or all [all]\n"
    "  games=N          Lusmoor's games per soak [10000]\n"
    "  quorvin-deals=N  Quorvin's deals per soak [500]\n"
    "  dravelo-games=N  Dravelo's games, against the stand-in's random opponent [200]\n"
    "  seed=N           the seed of the game's mines and of the faults [1]\n"
    "  level=NAME       beginner, intermediate or expert [intermediate]\n"
    "  glide=on|off|both   Lusmoor and Quorvin gliding, acting at once, or one soak of\n"
    "                   each [both]\n"
    "  fault-every-ms=N the mean desk time between two faults [1500]\n"
    "  faults=LIST      only these, by number, comma-separated: 0 lock busy, 1 surface lost\n"
    "                   and restored, 2 surface lost for a while, 3 slow redraws, 4 lost\n"
    "                   clicks, 5 window moved, 6 window covered, 7 window minimized, 8 user\n"
    "                   moved the mouse [all]\n"
    "  repeat=1|2       2: play each soak twice and compare [1]\n"
    "  trace=0|1        1: a line for every fault as it strikes [0]\n"
    "\n"
    "example: build/tools/soak/desk_soak games=500 seed=3 glide=off repeat=2\n";

enum Fault : int {
    LockBusy,
    SurfaceLostRestored,
    SurfaceLostForAWhile,
    SlowRedraws,
    LostClicks,
    WindowMoved,
    WindowCovered,
    WindowMinimized,
    UserMovesMouse,
    FaultKinds
};
const char* const FaultNames[FaultKinds] = {
    "lock busy",
    "surface lost and restored",
    "surface lost for a while",
    "slow redraws",
    "lost clicks",
    "window moved",
    "window covered",
    "window minimized",
    "user moved the mouse",
};

// A colour no cell shows: a window of it over the field ends Lusmoor, as it should.
constexpr uint32_t CoverColour = 0x336699;
// No cell opened and no game ended for this long, in desk time or in screen locks (a
// player at once takes almost no desk time per pass): the player is stuck.
constexpr uint64_t StuckMs = 180000;
constexpr uint64_t StuckLocks = 2000000;
constexpr int32_t GameLeft = 40, GameTop = 30;
constexpr uint32_t LockCostMicros = 3000;

struct SoakSettings {
    int games = 10000;
    uint32_t seed = 1;
    std::string level = "intermediate";
    std::string glide = "both";
    std::string player = "all";
    int draveloGames = 200;
    int quorvinDeals = 500;
    uint32_t faultEveryMs = 1500;             // desk time, on average
    uint32_t kinds = (1u << FaultKinds) - 1;  // which faults strike
    int repeat = 1;
    bool trace = false;
};

struct SoakResult {
    bool ok = true;
    std::vector<std::string> problems;
    int won = 0, lost = 0, drawn = 0, abandoned = 0;
    int runs = 0, restartsAfterCover = 0, restartsAfterMouse = 0;
    int endsOnLostWin = 0;  // Quorvin ended on its winning move, which never reached the game
    int faults[FaultKinds] = {};
    uint64_t deskMs = 0;
    uint64_t digest = 0;
};

const framework::PlayerProfile* soakPlayer = nullptr;
int RunSoakPlayer(const char* arguments) { return framework::RunPlayer(*soakPlayer, arguments); }

// FNV-1a over whatever the run did, so two runs can be compared in one number.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(uint64_t x) {
        for (int i = 0; i < 8; ++i) value = (value ^ ((x >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    void Add(const std::string& text) {
        for (char c : text) Add(uint64_t(uint8_t(c)));
    }
};

// Strikes faults at random moments of desk time and takes back those that last a while.
class FaultInjector {
public:
    FaultInjector(uint32_t seed, uint32_t meanGap, uint32_t kinds, desk::GameOnDesk& game, SoakResult& result)
        : rng_(seed ^ 0x9e3779b9u), meanGap_(meanGap), kinds_(kinds), game_(game), result_(result) {
        nextAt_ = Gap();
    }

    // Called at every desk sleep, between the player's passes, with the desk's time.
    void Tick(uint64_t now) {
        desk::Desk& d = desk::TheDesk();
        if (restoreAt_ && now >= restoreAt_) restoreAt_ = 0, d.SetRestoreWorks(true);
        if (slowUntil_ && now >= slowUntil_) slowUntil_ = 0, SetDelay(0);
        if (coverUntil_ && now >= coverUntil_) {
            coverUntil_ = 0;
            d.CloseWindow(cover_);
            cover_ = nullptr;
        }
        if (minimizedUntil_ && now >= minimizedUntil_) {
            minimizedUntil_ = 0;
            if (game_.Open()) d.RestoreWindow(game_.Window());
        }
        if (now < nextAt_ || !game_.Open()) return;
        nextAt_ = now + Gap();
        const Fault fault = Fault(Uniform(0, FaultKinds - 1));
        if (kinds_ & (1u << fault)) Strike(fault, now);
    }

    void Trace(bool on) { trace_ = on; }
    bool Covered() const { return cover_ != nullptr; }
    // The user closes the window that covered the game.
    void Uncover() {
        if (cover_) desk::TheDesk().CloseWindow(cover_);
        cover_ = nullptr;
        coverUntil_ = 0;
    }
    bool CoverShownSince(uint64_t ms) const { return lastCoverAt_ >= ms && lastCoverAt_ != 0; }
    bool MouseMovedSince(uint64_t ms) const { return lastMouseAt_ >= ms && lastMouseAt_ != 0; }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    uint64_t Gap() { return 1 + uint64_t(std::exponential_distribution<double>(1.0 / meanGap_)(rng_)); }
    void SetDelay(int32_t pumps) {
        if (game_.Open()) desk::TheDesk().SetRedrawDelay(game_.Window(), pumps);
    }

    void Strike(Fault fault, uint64_t now) {
        desk::Desk& d = desk::TheDesk();
        desk::Window* w = d.Find(game_.Window());
        const RECT& shown = w->minimized ? w->restored : w->outer;  // the size it has on the screen
        const int32_t width = shown.right - shown.left, height = shown.bottom - shown.top;
        switch (fault) {
        case LockBusy: d.FailNextLocks(Uniform(1, 20)); break;
        case SurfaceLostRestored:
            d.SetRestoreWorks(true);
            d.LoseSurface();
            break;
        case SurfaceLostForAWhile:
            d.SetRestoreWorks(false);
            d.LoseSurface();
            restoreAt_ = now + Uniform(20, 1500);
            break;
        case SlowRedraws:
            SetDelay(Uniform(1, 6));
            slowUntil_ = now + Uniform(200, 5000);
            break;
        case LostClicks: d.LoseNextClicks(Uniform(1, 2)); break;
        case WindowMoved:
            d.MoveWindowTo(game_.Window(), Uniform(0, d.Screen().width - width),
                           Uniform(0, d.Screen().height - height));
            break;
        case WindowCovered: {
            if (cover_ || w->minimized) return;
            const int32_t left = w->outer.left + Uniform(0, width - 20), top = w->outer.top + Uniform(0, height - 20);
            cover_ = d.OpenWindow("Notepad", RECT{left, top, left + Uniform(20, 200), top + Uniform(20, 150)},
                                  &coverWindow_);
            coverUntil_ = now + Uniform(100, 3000);
            lastCoverAt_ = now;
            break;
        }
        case WindowMinimized:
            if (w->minimized) return;
            d.Minimize(game_.Window());
            minimizedUntil_ = now + Uniform(100, 3000);
            break;
        case UserMovesMouse:
            d.UserMoveCursor(Uniform(-60, 60), Uniform(-60, 60));
            lastMouseAt_ = now;
            break;
        case FaultKinds: return;
        }
        ++result_.faults[fault];
        if (trace_)
            std::printf("  fault at %.3f s, lock %llu: %s\n", double(now) / 1000,
                        static_cast<unsigned long long>(d.LockCount()), FaultNames[fault]);
    }

    std::mt19937 rng_;
    uint32_t meanGap_;
    uint32_t kinds_;
    bool trace_ = false;
    desk::GameOnDesk& game_;
    SoakResult& result_;
    uint64_t nextAt_ = 0;
    uint64_t restoreAt_ = 0, slowUntil_ = 0, coverUntil_ = 0, minimizedUntil_ = 0, lastCoverAt_ = 0, lastMouseAt_ = 0;
    HWND cover_ = nullptr;
    desk::SolidWindow coverWindow_{CoverColour};
};

int CountLines(const std::string& path, const char* prefix) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

// Every game ended, and the three counts agree: the scene's, the game's and its log's;
// then the run in one number.
void CheckCountsAndDigest(SoakResult& result, const std::vector<std::string>& lines, int games,
                          const std::string& logPath, size_t gameResults) {
    desk::Desk& d = desk::TheDesk();
    if (int(lines.size()) != games)
        result.problems.push_back(std::to_string(lines.size()) + " of " + std::to_string(games) + " games ended");
    const int loggedWon = CountLines(logPath, "won "), loggedLost = CountLines(logPath, "lost "),
              loggedDrawn = CountLines(logPath, "drawn "), loggedAbandoned = CountLines(logPath, "abandoned ");
    if (loggedWon != result.won || loggedLost != result.lost || loggedDrawn != result.drawn ||
        loggedAbandoned != result.abandoned || gameResults != lines.size())
        result.problems.push_back("counts disagree: scene " + std::to_string(result.won) + " won " +
                                  std::to_string(result.drawn) + " drawn " + std::to_string(result.lost) + " lost " +
                                  std::to_string(result.abandoned) + " abandoned, log " + std::to_string(loggedWon) +
                                  " won " + std::to_string(loggedDrawn) + " drawn " + std::to_string(loggedLost) +
                                  " lost " + std::to_string(loggedAbandoned) + " abandoned, game " +
                                  std::to_string(gameResults) + " results");
    Digest digest;
    for (const desk::InputEvent& e : d.Inputs()) {
        digest.Add(uint64_t(e.kind));
        digest.Add(uint64_t(uint32_t(e.x)) << 32 | uint32_t(e.y));
        digest.Add(e.timeMs);
    }
    for (const std::string& line : lines) digest.Add(line);
    digest.Add(result.deskMs);
    result.digest = digest.value;
    result.ok = result.problems.empty();
}

void CountOutcome(SoakResult& result, const std::string& line) {
    if (line.rfind("won", 0) == 0)
        ++result.won;
    else if (line.rfind("drawn", 0) == 0)
        ++result.drawn;
    else if (line.rfind("abandoned", 0) == 0)
        ++result.abandoned;
    else
        ++result.lost;
}

SoakResult RunLusmoorSoak(const SoakSettings& soak, const char* arguments, const std::string& logPath) {
    SoakResult result;
    desk::Desk& d = desk::TheDesk();
    d.Reset({});
    minesweeper::Settings settings;
    minesweeper::ParseSettings(std::vector<std::string>{"level=" + soak.level}, settings);
    settings.seed = soak.seed;
    settings.games = soak.games;
    settings.logPath = logPath;
    minesweeper::Session session(settings);
    desk::GameOnDesk game(session, GameLeft, GameTop);
    FaultInjector faults(soak.seed, soak.faultEveryMs, soak.kinds, game, result);
    faults.Trace(soak.trace);

    std::vector<std::string> lines;
    uint64_t lastProgressMs = 0, lastProgressLock = 0;
    int lastOpen = 0;
    bool stuck = false;
    game.OnGameEnd([&](const std::string& line) {
        lines.push_back(line);
        lastProgressMs = d.NowMs(), lastProgressLock = d.LockCount();
        CountOutcome(result, line);
    });
    // A lock of the whole screen takes a few milliseconds on a real machine; on the desk
    // it would take none, and a player clicking at once would play a game between two
    // faults.
    d.EveryLock([&](uint64_t) { d.ChargeWork(LockCostMicros); });
    d.EverySleep([&] {
        faults.Tick(d.NowMs());
        const int open = game.Open() ? session.GetBoard().OpenCells() : 0;
        if (open != lastOpen) lastOpen = open, lastProgressMs = d.NowMs(), lastProgressLock = d.LockCount();
        if (!stuck && (d.NowMs() - lastProgressMs > StuckMs || d.LockCount() - lastProgressLock > StuckLocks)) {
            stuck = true;
            d.UserClosePlayer();
        }
    });

    soakPlayer = &mines::LusmoorProfile();
    while (game.Open()) {
        const uint64_t startedAt = d.NowMs();
        RunSoakPlayer(arguments);
        d.ProgramEnded();
        ++result.runs;
        if (!game.Open()) break;
        if (stuck) {
            result.problems.push_back("no cell opened and no game ended for " + std::to_string(StuckMs / 1000) +
                                      " s of desk time or " + std::to_string(StuckLocks) + " screen locks");
            break;
        }
        if (session.GetBoard().State() == minesweeper::BoardState::Won) {
            if (session.FinishedGames() >= soak.games) {
                while (game.Open()) Sleep(10);
                break;
            }
            game.NewGame();
            while (!d.PictureCurrent(game.Window())) Sleep(10);
            continue;
        }
        // Lusmoor ends on a colour it does not know: another window over the field. The
        // user waits until that window is gone and starts it again; any other end on a
        // board not won is a fault.
        if (faults.Covered() || faults.CoverShownSince(startedAt)) {
            ++result.restartsAfterCover;
            faults.Uncover();
            continue;
        }
        const std::string picture =
            (std::filesystem::temp_directory_path() / ("desk_soak-problem-" + std::to_string(lines.size()) + ".png"))
                .string();
        d.Compose();
        std::string why;
        SaveScreenPng(d, picture, &why);
        result.problems.push_back(
            "the player ended on a board not won, with nothing over it, after game " + std::to_string(lines.size()) +
            (mines::TheMinesPlay().state == mines::PlayState::Finished ? ", taking it for done" : ", still playing") +
            " (lock " + std::to_string(d.LockCount()) + ", " + std::to_string(d.NowMs()) +
            " ms; the screen: " + picture + ")");
        break;
    }
    d.EverySleep(nullptr);
    d.EveryLock(nullptr);
    result.deskMs = d.NowMs();

    CheckCountsAndDigest(result, lines, soak.games, logPath, session.Results().size());
    return result;
}

// Quorvin deals anew by itself when it has no move left, and ends after a won deal: the
// user then deals and starts it again. It also ends when the user moves the mouse
// against it; the user starts it again. Quorvin takes its winning move for made once the
// gesture has gone out: when a fault kept it from the game (a lost click, the window
// minimized or moved under the drag), Quorvin ends with the deal one move from won, and
// the user starts it again; these ends are counted apart. Any other end while the game
// is open is a fault.
SoakResult RunQuorvinSoak(const SoakSettings& soak, const char* arguments, const std::string& logPath) {
    SoakResult result;
    desk::Desk& d = desk::TheDesk();
    d.Reset({});
    klondike::Settings settings;
    settings.seed = soak.seed;
    settings.deals = soak.games;
    settings.logPath = logPath;
    klondike::Session session(settings);
    desk::GameOnDesk game(session, GameLeft, GameTop);
    FaultInjector faults(soak.seed, soak.faultEveryMs, soak.kinds, game, result);
    faults.Trace(soak.trace);

    std::vector<std::string> lines;
    uint64_t lastProgressMs = 0, lastProgressLock = 0;
    int lastMoves = 0;
    bool stuck = false;
    game.OnGameEnd([&](const std::string& line) {
        lines.push_back(line);
        lastProgressMs = d.NowMs(), lastProgressLock = d.LockCount();
        CountOutcome(result, line);
    });
    // Acting at once, Quorvin hardly ever sleeps: the faults strike, and end, at every
    // screen lock too, or one that lasts a while (slow redraws) would last for good.
    auto pace = [&] {
        faults.Tick(d.NowMs());
        if (session.Moves() != lastMoves)
            lastMoves = session.Moves(), lastProgressMs = d.NowMs(), lastProgressLock = d.LockCount();
        if (!stuck && (d.NowMs() - lastProgressMs > StuckMs || d.LockCount() - lastProgressLock > StuckLocks)) {
            stuck = true;
            d.UserClosePlayer();
        }
    };
    d.EveryLock([&](uint64_t) {
        d.ChargeWork(LockCostMicros);
        pace();
    });
    d.EverySleep(pace);

    soakPlayer = &solitaire::QuorvinProfile();
    while (game.Open()) {
        const uint64_t startedAt = d.NowMs();
        RunSoakPlayer(arguments);
        d.ProgramEnded();
        ++result.runs;
        if (!game.Open()) break;
        if (stuck) {
            result.problems.push_back("no move made and no deal ended for " + std::to_string(StuckMs / 1000) +
                                      " s of desk time or " + std::to_string(StuckLocks) + " screen locks");
            break;
        }
        if (session.GetTable().Won()) {
            if (session.FinishedDeals() >= soak.games) {
                while (game.Open()) Sleep(10);
                break;
            }
            game.NewGame();
            while (!d.PictureCurrent(game.Window())) Sleep(10);
            continue;
        }
        if (faults.MouseMovedSince(startedAt)) {
            ++result.restartsAfterMouse;
            continue;
        }
        int onFoundations = 0;
        for (int pile = 0; pile < klondike::Foundations; ++pile)
            onFoundations += int(session.GetTable().Foundation(pile).size());
        if (onFoundations == 51) {
            ++result.endsOnLostWin;
            continue;
        }
        result.problems.push_back("Quorvin ended on a deal not won, with the mouse left alone and " +
                                  std::to_string(onFoundations) + " cards on the foundations, after deal " +
                                  std::to_string(lines.size()) + " (lock " + std::to_string(d.LockCount()) + ", " +
                                  std::to_string(d.NowMs()) + " ms)");
        break;
    }
    d.EverySleep(nullptr);
    d.EveryLock(nullptr);
    result.deskMs = d.NowMs();
    CheckCountsAndDigest(result, lines, soak.games, logPath, session.Results().size());
    return result;
}

// "0,4,7": the fault kinds by number.
bool KindsFrom(const std::string& list, uint32_t& kinds) {
    uint32_t chosen = 0;
    size_t i = 0;
    while (i < list.size()) {
        if (list[i] < '0' || list[i] >= char('0' + FaultKinds)) return false;
        chosen |= 1u << (list[i] - '0');
        ++i;
        if (i < list.size() && list[i++] != ',') return false;
    }
    if (chosen == 0) return false;
    kinds = chosen;
    return true;
}

// Dravelo never ends by itself: it plays game after game, the game starting each next
// one, until the game closes after its last. A window over the board or a minimized game
// only makes it wait; any end while the game is open is a fault.
SoakResult RunDraveloSoak(const SoakSettings& soak, const std::string& logPath) {
    SoakResult result;
    desk::Desk& d = desk::TheDesk();
    d.Reset({});
    draughts::Settings settings;
    settings.seed = soak.seed;
    settings.games = soak.games;
    settings.opponentDepth = 0;  // the random opponent: games end soon, both sides win
    settings.first = draughts::FirstMove::Alternate;
    settings.logPath = logPath;
    draughts::Session session(settings);
    desk::GameOnDesk game(session, GameLeft, GameTop);
    FaultInjector faults(soak.seed, soak.faultEveryMs, soak.kinds, game, result);
    faults.Trace(soak.trace);

    std::vector<std::string> lines;
    uint64_t lastProgressMs = 0;
    int lastTurns = 0;
    bool stuck = false;
    game.OnGameEnd([&](const std::string& line) {
        lines.push_back(line);
        lastProgressMs = d.NowMs();
        CountOutcome(result, line);
    });
    d.EveryLock([&](uint64_t) { d.ChargeWork(LockCostMicros); });
    d.EverySleep([&] {
        faults.Tick(d.NowMs());
        if (session.Turns() != lastTurns) lastTurns = session.Turns(), lastProgressMs = d.NowMs();
        if (!stuck && d.NowMs() - lastProgressMs > StuckMs) {
            stuck = true;
            d.UserClosePlayer();
        }
    });
    soakPlayer = &checkers::DraveloProfile();
    while (game.Open()) {
        RunSoakPlayer("");
        d.ProgramEnded();
        ++result.runs;
        if (!game.Open()) break;
        result.problems.push_back(stuck ? "no turn played for " + std::to_string(StuckMs / 1000) + " s of desk time"
                                        : "Dravelo ended while the game went on, after game " +
                                              std::to_string(lines.size()));
        break;
    }
    d.EverySleep(nullptr);
    d.EveryLock(nullptr);
    result.deskMs = d.NowMs();
    CheckCountsAndDigest(result, lines, soak.games, logPath, session.Results().size());
    return result;
}

bool ParseSoak(int argc, char** argv, SoakSettings& soak, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const size_t eq = word.find('=');
        const std::string key = eq == std::string::npos ? word : word.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        const bool whole = !value.empty() && *end == '\0';
        if (key == "games" && whole && number >= 1 && number <= 1000000) {
            soak.games = int(number);
        } else if (key == "seed" && whole && number >= 0 && number <= 0xffffffffl) {
            soak.seed = uint32_t(number);
        } else if (key == "level" && (value == "beginner" || value == "intermediate" || value == "expert")) {
            soak.level = value;
        } else if (key == "player" &&
                   (value == "lusmoor" || value == "quorvin" || value == "dravelo" || value == "all")) {
            soak.player = value;
        } else if (key == "dravelo-games" && whole && number >= 1 && number <= 1000000) {
            soak.draveloGames = int(number);
        } else if (key == "quorvin-deals" && whole && number >= 1 && number <= 1000000) {
            soak.quorvinDeals = int(number);
        } else if (key == "glide" && (value == "on" || value == "off" || value == "both")) {
            soak.glide = value;
        } else if (key == "fault-every-ms" && whole && number >= 1 && number <= 3600000) {
            soak.faultEveryMs = uint32_t(number);
        } else if (key == "faults" && KindsFrom(value, soak.kinds)) {
        } else if (key == "trace" && whole && (number == 0 || number == 1)) {
            soak.trace = number == 1;
        } else if (key == "repeat" && whole && (number == 1 || number == 2)) {
            soak.repeat = int(number);
        } else {
            error = "'" + word + "' is not a setting desk_soak understands (see desk_soak --help)";
            return false;
        }
    }
    return true;
}

void Print(const SoakSettings& soak, const char* what, const SoakResult& r, double seconds) {
    int total = 0;
    for (int n : r.faults) total += n;
    if (r.abandoned > 0)
        std::printf("soak: %s, seed %u, %d deals: %d won, %d abandoned%s\n", what, soak.seed, r.won + r.abandoned,
                    r.won, r.abandoned, r.ok ? "; every deal ended" : "");
    else
        std::printf("soak: %s, seed %u, %d games: %d won, %d drawn, %d lost%s\n", what, soak.seed,
                    r.won + r.drawn + r.lost, r.won, r.drawn, r.lost, r.ok ? "; every game ended" : "");
    std::printf("  faults injected: %d (", total);
    for (int f = 0; f < FaultKinds; ++f) std::printf("%s%s %d", f ? ", " : "", FaultNames[f], r.faults[f]);
    std::printf(")\n");
    std::printf(
        "  the player ran %d times, %d of them started again after a window over the field ended it, %d after"
        " the user took the mouse\n",
        r.runs, r.restartsAfterCover, r.restartsAfterMouse);
    std::printf("  %.1f s of desk time in %.1f s; digest %016llx\n", double(r.deskMs) / 1000, seconds,
                static_cast<unsigned long long>(r.digest));
    if (r.endsOnLostWin > 0)
        std::printf("  %d times the player ended on a winning move that never reached the game\n", r.endsOnLostWin);
    for (const std::string& p : r.problems) std::printf("  PROBLEM: %s\n", p.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    SoakSettings soak;
    std::string error;
    if (!ParseSoak(argc, argv, soak, error)) {
        std::fprintf(stderr, "desk_soak: %s\n", error.c_str());
        return 2;
    }
    const std::string logPath =
        (std::filesystem::temp_directory_path() / ("desk_soak-" + std::to_string(::getpid()) + ".log")).string();
    struct Soak {
        std::string player;
        const char* arguments;  // the player's command line
        std::string what;
    };
    std::vector<Soak> soaks;
    const bool all = soak.player == "all";
    if (all || soak.player == "lusmoor") {
        if (soak.glide != "off") soaks.push_back({"lusmoor", "", "Lusmoor gliding, " + soak.level});
        if (soak.glide != "on") soaks.push_back({"lusmoor", "0", "Lusmoor at once, " + soak.level});
    }
    if (all || soak.player == "quorvin") {
        if (soak.glide != "off") soaks.push_back({"quorvin", "", "Quorvin gliding"});
        if (soak.glide != "on") soaks.push_back({"quorvin", "0", "Quorvin at once"});
    }
    if (all || soak.player == "dravelo") soaks.push_back({"dravelo", "", "Dravelo against the random opponent"});
    bool ok = true;
    for (const Soak& one : soaks) {
        uint64_t first = 0;
        for (int round = 1; round <= soak.repeat; ++round) {
            const auto started = std::chrono::steady_clock::now();
            SoakSettings settings = soak;
            if (one.player == "dravelo") settings.games = soak.draveloGames;
            if (one.player == "quorvin") settings.games = soak.quorvinDeals;
            const SoakResult r = one.player == "lusmoor"   ? RunLusmoorSoak(settings, one.arguments, logPath)
                                 : one.player == "quorvin" ? RunQuorvinSoak(settings, one.arguments, logPath)
                                                           : RunDraveloSoak(settings, logPath);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            Print(settings, one.what.c_str(), r, seconds);
            ok = ok && r.ok;
            if (round == 1)
                first = r.digest;
            else if (r.digest != first) {
                std::printf("  PROBLEM: the same seed played another run (digest %016llx, then %016llx)\n",
                            static_cast<unsigned long long>(first), static_cast<unsigned long long>(r.digest));
                ok = false;
            } else {
                std::printf("  the same seed played the very same run again\n");
            }
        }
    }
    std::filesystem::remove(logPath);
    std::printf("soak: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
