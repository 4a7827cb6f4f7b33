#pragma once
// Settings of the stand-in checkers game, shared by its front ends: the opponent, the
// player's colour, who moves first, the seed, when to close and where to log results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace draughts {

enum class Colour : uint8_t { Light, Red };
// Who moves first in each game; `Alternate` gives the first game to the player.
enum class FirstMove : uint8_t { Player, Opponent, Alternate };

constexpr int MaxGames = 1000000;
constexpr int MaxCloseDelayMs = 600000;
constexpr int MaxSettingDepth = 8;

struct Settings {
    uint32_t seed = 1;              // seeds the one generator of the whole session
    int games = 0;                  // finished games after which the window closes; 0 = never
    int opponentDepth = 0;          // 0: random moves; N: minimax N turns deep
    Colour colour = Colour::Light;  // the player's pieces, always at the bottom
    FirstMove first = FirstMove::Player;
    std::string logPath;     // one line per finished game; empty = no log
    int closeDelayMs = 500;  // game time between the last finished game and the close
};

// Reads key=value words into `out`; settings not named take their defaults:
//   seed=N games=N opponent=random|depthN colour=light|red first=player|opponent|alternate
//   log=PATH close-delay-ms=N
// Returns an empty string on success; otherwise a message naming the bad word, and
// `out` is left unchanged.
std::string ParseSettings(const std::vector<std::string>& words, Settings& out);

// The same over one line: words split at blanks, and a double-quoted stretch kept as
// part of one word without its quotes (log="C:\My logs\checkers.log").
std::string ParseSettings(std::string_view line, Settings& out);

}  // namespace draughts
