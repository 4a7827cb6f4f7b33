// desk_soak: plays many games on the desk, each player against its stand-in through the
// scenes' own driver, while faults strike at random times drawn from a seed (see
// fault_injector.h). It checks that every game ends, that the scene's counts agree with
// the game's own result log, and (repeat=2) that the same seed plays the very same run
// again.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "checkers/dravelo.h"
#include "desk.h"
#include "framework/host.h"
#include "games/checkers/draughts_session.h"
#include "games/desk/png_writer.h"
#include "games/desk/scene_driver.h"
#include "games/mines/mines_session.h"
#include "games/solitaire/klondike_session.h"
#include "mines/lusmoor.h"
#include "mines/turn.h"
#include "solitaire/quorvin.h"
#include "tools/common/help.h"
#include "tools/soak/fault_injector.h"

namespace {

using soak::FaultKinds;
using soak::FaultNames;

const char* const Help =
    "desk_soak: Lusmoor plays many games against the stand-in Minesweeper on the desk,\n"
    "Quorvin many deals against the stand-in Solitaire and Dravelo against the stand-in\n"
    "Internet Checkers, while faults strike at random times\n"
    "drawn from the seed: the screen lock busy, the surface lost (restored at once, or only\n"
    "after a while), slow redraws, lost clicks, the game window moved, covered by another\n"
    "window or minimized for a while, the user moving the mouse, the cursor reported late.\n"
    "Every game must end, no player may press the mouse button anywhere but on its game, the\n"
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
    "                   moved the mouse, 9 cursor reported late [all]\n"
    "  repeat=1|2       2: play each soak twice and compare [1]\n"
    "  trace=0|1        1: a line for every fault as it strikes [0]\n"
    "\n"
    "example: build/tools/soak/desk_soak games=500 seed=3 glide=off repeat=2\n";

// No progress for this long, in desk time or in screen locks (a player at once takes
// almost no desk time per pass): the player is stuck.
constexpr uint64_t StuckMs = 180000;
constexpr uint64_t StuckLocks = 2000000;
// What the user takes to start Quorvin again after taking the mouse.
constexpr uint32_t UserRestartMs = 500;
// A lock of the whole screen takes a few milliseconds on a real machine; on the desk it
// would take none, and a player clicking at once would play a game between two faults.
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
    std::vector<std::string> problems;
    int won = 0, lost = 0, drawn = 0, abandoned = 0;
    int runs = 0, restartsAfterCover = 0, restartsAfterMouse = 0;
    int pressesOutside = 0;  // button presses anywhere but on the game's window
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

int CountLines(const std::string& path, const char* prefix) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

// The screen as it is now, in the temporary folder, for a problem's message.
std::string ProblemPicture(size_t games) {
    const std::string picture =
        (std::filesystem::temp_directory_path() / ("desk_soak-problem-" + std::to_string(games) + ".png")).string();
    desk::TheDesk().Compose();
    const std::string error = desk::SaveScreenPng(desk::TheDesk(), picture);
    return error.empty() ? picture : error;
}

// One soak: the player against its game through the scene driver, with the faults, the
// policy for the player's ends (`afterEnd`, which may add problems) and at the end the
// counts checked: the scene's, the game's and its log's, then the run in one number.
SoakResult Soak(const SoakSettings& soak, standin::Game& game, const desk::RunSummary& proto,
                const std::string& arguments, const std::string& logPath,
                const std::function<desk::PlayerEnd(SoakResult&, soak::FaultInjector&, uint64_t)>& afterEnd,
                bool paceAtLocks) {
    SoakResult result;
    desk::Desk& d = desk::TheDesk();
    desk::SceneSettings scene;
    scene.seed = soak.seed;
    scene.stuckMs = StuckMs;
    desk::RunSummary summary = proto;
    summary.SetStyle(desk::RunSummary::Style::Quiet);
    desk::ScenePolicy policy;
    desk::SceneDriver* driver = nullptr;
    soak::FaultInjector* faults = nullptr;
    policy.afterEnd = [&] { return afterEnd(result, *faults, driver->Result().startedAtMs); };
    policy.unfinishedWhy = "ended while its game went on";
    policy.progressWhat = "no progress";
    desk::SceneDriver run(game, scene, summary);
    run.SetPolicy(policy);
    soak::FaultInjector injector(soak.seed, soak.faultEveryMs, soak.kinds, run.Window());
    const HWND gameWindow = run.Window().Window();
    driver = &run, faults = &injector;
    injector.Trace(soak.trace);
    run.SetStuckLocks(StuckLocks);
    run.SetStuckPicture((std::filesystem::temp_directory_path() / "desk_soak-stuck.png").string());
    // Every press onto anything but the game is a problem. The desk drops old events in a
    // long run, so the presses are checked as they come, from the last one seen on.
    std::string firstOutside;
    uint64_t pressesChecked = 0;
    const auto checkPresses = [&] {
        const std::vector<desk::InputEvent>& kept = d.Inputs();
        const uint64_t firstKept = d.InputsRecorded() - kept.size();
        for (uint64_t i = std::max(pressesChecked, firstKept); i < d.InputsRecorded(); ++i) {
            const desk::InputEvent& e = kept[size_t(i - firstKept)];
            if (e.kind != desk::InputEvent::LeftDown || e.under == gameWindow) continue;
            if (result.pressesOutside++ == 0)
                firstOutside =
                    " (the first at " + std::to_string(e.x) + "," + std::to_string(e.y) + ", " +
                    std::to_string(e.timeMs) + " ms, onto " +
                    (e.under ? "window " + std::to_string(reinterpret_cast<uintptr_t>(e.under)) : "the desktop") + ")";
        }
        pressesChecked = d.InputsRecorded();
    };
    run.EverySleep([&] {
        checkPresses();
        injector.Tick(d.NowMs());
    });
    // Acting at once, Quorvin hardly ever sleeps: the faults strike, and end, at every
    // screen lock too, or one that lasts a while (slow redraws) would last for good.
    run.EveryLock([&] {
        d.ChargeWork(LockCostMicros);
        checkPresses();
        if (!paceAtLocks) return;
        injector.Tick(d.NowMs());
        run.Watch();
    });
    run.Run(desk::ScenePlayer{"the player", arguments, RunSoakPlayer}, "");
    result.runs = run.Result().runs;
    if (run.Result().stuck)
        result.problems.push_back("no progress for " + std::to_string(StuckMs / 1000) + " s of desk time or " +
                                  std::to_string(StuckLocks) + " screen locks");
    for (int f = 0; f < FaultKinds; ++f) result.faults[f] = injector.Struck()[f];
    result.deskMs = d.NowMs();

    result.won = summary.CountOf("won"), result.lost = summary.CountOf("lost");
    result.drawn = summary.CountOf("drawn"), result.abandoned = summary.CountOf("abandoned");
    const std::vector<std::string>& lines = game.Results();
    if (summary.Played() != soak.games)
        result.problems.push_back(std::to_string(summary.Played()) + " of " + std::to_string(soak.games) +
                                  " games ended");
    const int loggedWon = CountLines(logPath, "won "), loggedLost = CountLines(logPath, "lost "),
              loggedDrawn = CountLines(logPath, "drawn "), loggedAbandoned = CountLines(logPath, "abandoned ");
    if (loggedWon != result.won || loggedLost != result.lost || loggedDrawn != result.drawn ||
        loggedAbandoned != result.abandoned || int(lines.size()) != summary.Played())
        result.problems.push_back("counts disagree: scene " + std::to_string(result.won) + " won " +
                                  std::to_string(result.drawn) + " drawn " + std::to_string(result.lost) + " lost " +
                                  std::to_string(result.abandoned) + " abandoned, log " + std::to_string(loggedWon) +
                                  " won " + std::to_string(loggedDrawn) + " drawn " + std::to_string(loggedLost) +
                                  " lost " + std::to_string(loggedAbandoned) + " abandoned, game " +
                                  std::to_string(lines.size()) + " results");
    // The desk keeps the latest input events only (a long run stays small); all of them
    // are counted, and every press was checked as it came.
    checkPresses();
    if (result.pressesOutside > 0)
        result.problems.push_back(std::to_string(result.pressesOutside) +
                                  " presses of the mouse button went elsewhere than onto the game" + firstOutside);
    Digest digest;
    digest.Add(d.InputsRecorded());
    for (const desk::InputEvent& e : d.Inputs()) {
        digest.Add(uint64_t(e.kind));
        digest.Add(uint64_t(uint32_t(e.x)) << 32 | uint32_t(e.y));
        digest.Add(e.timeMs);
    }
    for (const std::string& line : lines) digest.Add(line);
    digest.Add(result.deskMs);
    result.digest = digest.value;
    return result;
}

// The soak's seed, games and result log, as every stand-in takes them.
void SetCommon(standin::CommonSettings& settings, const SoakSettings& soak, const std::string& logPath) {
    settings.seed = soak.seed;
    settings.games = soak.games;
    settings.logPath = logPath;
}

// Lusmoor ends by itself after a won game; the user starts a new game and Lusmoor again.
// It also ends on a colour it does not know: another window over the field. The user
// waits until that window is gone and starts it again; any other end on a board not won
// is a fault.
SoakResult LusmoorSoak(const SoakSettings& soak, const char* arguments, const std::string& logPath) {
    desk::TheDesk().Reset({});
    minesweeper::Settings settings;
    minesweeper::ParseSettings(std::vector<std::string>{"level=" + soak.level}, settings);
    SetCommon(settings, soak, logPath);
    minesweeper::Session session(settings);
    soakPlayer = &mines::LusmoorProfile();
    return Soak(
        soak, session, desk::RunSummary("games", {"won", "lost"}, soak.games), arguments, logPath,
        [&](SoakResult& result, soak::FaultInjector& faults, uint64_t startedAt) {
            if (session.GetBoard().State() == minesweeper::BoardState::Won) return desk::PlayerEnd::NextGame;
            if (faults.Covered() || faults.CoverShownSince(startedAt)) {
                ++result.restartsAfterCover;
                faults.Uncover();
                return desk::PlayerEnd::StartAgain;
            }
            const desk::Desk& d = desk::TheDesk();
            result.problems.push_back("the player ended on a board not won, with nothing over it, after game " +
                                      std::to_string(session.Results().size()) +
                                      (mines::TheMinesPlay().state == mines::PlayState::Finished
                                           ? ", taking it for done"
                                           : ", still playing") +
                                      " (lock " + std::to_string(d.LockCount()) + ", " + std::to_string(d.NowMs()) +
                                      " ms; the screen: " + ProblemPicture(session.Results().size()) + ")");
            return desk::PlayerEnd::Unfinished;
        },
        false);
}

// Quorvin deals anew by itself when it has no move left, and ends after a won deal: the
// user then deals and starts it again. It also ends when the user moves the mouse
// against it; the user starts it again. Any other end while the game is open is a
// fault: a winning move that a fault kept from the game is made again.
SoakResult QuorvinSoak(const SoakSettings& soak, const char* arguments, const std::string& logPath) {
    desk::TheDesk().Reset({});
    klondike::Settings settings;
    SetCommon(settings, soak, logPath);
    klondike::Session session(settings);
    soakPlayer = &solitaire::QuorvinProfile();
    return Soak(
        soak, session, desk::RunSummary("deals", {"won", "abandoned"}, soak.games), arguments, logPath,
        [&](SoakResult& result, soak::FaultInjector& faults, uint64_t startedAt) {
            // The user takes a moment before starting it again: a cursor reported late
            // would otherwise still show where the mouse was before, or where the last
            // run placed it.
            if (session.GetTable().Won()) {
                Sleep(UserRestartMs);
                return desk::PlayerEnd::NextGame;
            }
            if (faults.MouseMovedSince(startedAt)) {
                ++result.restartsAfterMouse;
                Sleep(UserRestartMs);
                return desk::PlayerEnd::StartAgain;
            }
            int onFoundations = 0;
            for (int pile = 0; pile < klondike::Foundations; ++pile)
                onFoundations += int(session.GetTable().Foundation(pile).size());
            const desk::Desk& d = desk::TheDesk();
            result.problems.push_back("Quorvin ended on a deal not won, with the mouse left alone and " +
                                      std::to_string(onFoundations) + " cards on the foundations, after deal " +
                                      std::to_string(session.Results().size()) + " (lock " +
                                      std::to_string(d.LockCount()) + ", " + std::to_string(d.NowMs()) + " ms)");
            return desk::PlayerEnd::Unfinished;
        },
        true);
}

// Dravelo plays game after game, the game starting each next one, until the game closes
// after its last. A minimized game only makes it wait. A window over the board can make
// it read pieces that are not there and drag them for nothing: after two seconds of such
// drags it ends, and the user closes that window and starts it again. Any other end
// while the game is open is a fault.
SoakResult DraveloSoak(const SoakSettings& soak, const std::string& logPath) {
    desk::TheDesk().Reset({});
    draughts::Settings settings;
    SetCommon(settings, soak, logPath);
    settings.opponentDepth = 0;  // the random opponent: games end soon, both sides win
    settings.first = draughts::FirstMove::Alternate;
    draughts::Session session(settings);
    soakPlayer = &checkers::DraveloProfile();
    return Soak(
        soak, session, desk::RunSummary("games", {"won", "drawn", "lost"}, soak.games), "", logPath,
        [&](SoakResult& result, soak::FaultInjector& faults, uint64_t startedAt) {
            if (faults.Covered() || faults.CoverShownSince(startedAt)) {
                ++result.restartsAfterCover;
                faults.Uncover();
                return desk::PlayerEnd::StartAgain;
            }
            result.problems.push_back("Dravelo ended while the game went on, after game " +
                                      std::to_string(session.Results().size()));
            return desk::PlayerEnd::Unfinished;
        },
        false);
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
                    r.won, r.abandoned, r.problems.empty() ? "; every deal ended" : "");
    else
        std::printf("soak: %s, seed %u, %d games: %d won, %d drawn, %d lost%s\n", what, soak.seed,
                    r.won + r.drawn + r.lost, r.won, r.drawn, r.lost, r.problems.empty() ? "; every game ended" : "");
    std::printf("  faults injected: %d (", total);
    for (int f = 0; f < FaultKinds; ++f) std::printf("%s%s %d", f ? ", " : "", FaultNames[f], r.faults[f]);
    std::printf(")\n");
    std::printf(
        "  the player ran %d times, %d of them started again after a window over the field ended it, %d after"
        " the user took the mouse\n",
        r.runs, r.restartsAfterCover, r.restartsAfterMouse);
    std::printf("  %.1f s of desk time in %.1f s; digest %016llx\n", double(r.deskMs) / 1000, seconds,
                static_cast<unsigned long long>(r.digest));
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
            const SoakResult r = one.player == "lusmoor"   ? LusmoorSoak(settings, one.arguments, logPath)
                                 : one.player == "quorvin" ? QuorvinSoak(settings, one.arguments, logPath)
                                                           : DraveloSoak(settings, logPath);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            Print(settings, one.what.c_str(), r, seconds);
            ok = ok && r.problems.empty();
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
