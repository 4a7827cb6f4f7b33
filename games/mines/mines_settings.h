#pragma once
// Settings of the stand-in mine-finding game, shared by its front ends: which field,
// which seed, when to close and where to log results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/common_settings.h"

namespace minesweeper {

enum class Level : uint8_t { Beginner, Intermediate, Expert, Custom };

// Field limits. Below 9 columns the top panel (counter, face, timer) would not fit.
constexpr int MinCols = 9;
constexpr int MaxCols = 30;
constexpr int MinRows = 9;
constexpr int MaxRows = 24;

// Beside the keys every stand-in has (seed, games, log, close-delay-ms,
// new-game-after-ms).
struct Settings : standin::CommonSettings {
    Level level = Level::Beginner;
    int cols = 9;
    int rows = 9;
    int mines = 10;
};

// "beginner, 9x9 with 10 mines": the settings in words, for a run's first line.
std::string Describe(const Settings& settings);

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
