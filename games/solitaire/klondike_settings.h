#pragma once
// Settings of the stand-in Solitaire, shared by its front ends: the deals' seed and the
// deal to start at, the window's width, when to close and where to log results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/common_settings.h"

namespace klondike {

constexpr int MinWidth = 600;  // seven columns at the smallest pitch, with the rightmost pile's depth
constexpr int MaxWidth = 1600;
constexpr int DefaultWidth = 600;
constexpr int WindowHeightPixels = 460;  // a column of six face-down cards and thirteen face-up ones fits
// Every deal of a session that starts at the first one can be started alone.
constexpr int MaxFirstDeal = standin::MaxGames;

// Beside the keys every stand-in has (seed, log, close-delay-ms, new-game-after-ms, and
// deals=, which is `games`: finished deals after which the window closes).
struct Settings : standin::CommonSettings {
    int width = DefaultWidth;
    // The session's first deal is deal N of the seed's stream: the N - 1 before it are
    // skipped exactly, so a result line's seed=S deal=N deals that table again.
    int firstDeal = 1;
};

// "draw three, a 600-wide table": the settings in words, for a run's first line.
std::string Describe(const Settings& settings);

// Reads key=value words into `out`: seed=N deal=N deals=N width=N log=PATH close-delay-ms=N.
// Settings not named keep their defaults. Returns an empty string on success; otherwise
// a message naming the bad word, and `out` is left unchanged.
std::string ParseSettings(const std::vector<std::string>& words, Settings& out);

// The same over one line: words split at blanks, a double-quoted stretch kept within
// one word without its quotes (log="C:\My logs\solitaire.log").
std::string ParseSettings(std::string_view line, Settings& out);

}  // namespace klondike
