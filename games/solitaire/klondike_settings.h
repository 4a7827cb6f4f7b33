#pragma once
// Settings of the stand-in Solitaire, shared by its front ends: the deals' seed, the
// window's width, when to close and where to log results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace klondike {

constexpr int MinWidth = 600;  // seven columns at the smallest pitch, with the rightmost pile's depth
constexpr int MaxWidth = 1600;
constexpr int DefaultWidth = 600;
constexpr int WindowHeightPixels = 460;  // a column of six face-down cards and thirteen face-up ones fits
constexpr int MaxDeals = 1000000;
constexpr int MaxCloseDelayMs = 600000;

struct Settings {
    uint32_t seed = 1;  // seeds the one generator of the whole session
    int deals = 0;      // finished deals after which the window closes; 0 = never
    int width = DefaultWidth;
    std::string logPath;     // one line per finished deal; empty = no log
    int closeDelayMs = 500;  // game time between the last finished deal and the close
};

// Reads key=value words into `out`: seed=N deals=N width=N log=PATH close-delay-ms=N.
// Settings not named keep their defaults. Returns an empty string on success; otherwise
// a message naming the bad word, and `out` is left unchanged.
std::string ParseSettings(const std::vector<std::string>& words, Settings& out);

// The same over one line: words split at blanks, a double-quoted stretch kept within
// one word without its quotes (log="C:\My logs\solitaire.log").
std::string ParseSettings(std::string_view line, Settings& out);

}  // namespace klondike
