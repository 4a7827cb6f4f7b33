#pragma once
// Settings of the stand-in mine-finding game, shared by its front ends: which field,
// which seed, when to close and where to log results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace minesweeper {

enum class Level : uint8_t { Beginner, Intermediate, Expert, Custom };

// Field limits. Below 9 columns the top panel (counter, face, timer) would not fit.
constexpr int MinCols = 9;
constexpr int MaxCols = 30;
constexpr int MinRows = 9;
constexpr int MaxRows = 24;
constexpr int MaxGames = 1000000;
constexpr int MaxCloseDelayMs = 600000;

struct Settings {
    Level level = Level::Beginner;
    int cols = 9;
    int rows = 9;
    int mines = 10;
    uint32_t seed = 1;       // seeds the one generator of the whole session
    int games = 0;           // finished games after which the window closes; 0 = never
    std::string logPath;     // one line per finished game; empty = no log
    int closeDelayMs = 500;  // game time between the last finished game and the close
};

// Reads key=value words into `out`; settings not named take their defaults:
//   level=beginner|intermediate|expert|custom  cols=N rows=N mines=N  (custom only)
//   seed=N games=N log=PATH close-delay-ms=N
// beginner is 9x9 with 10 mines, intermediate 16x16 with 40, expert 30 columns by 16
// rows with 99. cols, rows or mines without a level mean level=custom, which needs all
// three. Returns an empty string on success; otherwise a message naming the bad word,
// and `out` is left unchanged. No words at all give the defaults (beginner, seed 1).
std::string ParseSettings(const std::vector<std::string>& words, Settings& out);

// The same over one line: words split at blanks, and a double-quoted stretch kept as
// part of one word without its quotes (log="C:\My logs\mines.log").
std::string ParseSettings(std::string_view line, Settings& out);

}  // namespace minesweeper
