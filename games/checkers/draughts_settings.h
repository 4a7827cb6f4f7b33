#pragma once
// Settings of the stand-in checkers game, shared by its front ends: the opponent, the
// player's colour, who moves first, the seed, when to close, where to log results and
// where to record the games.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/common_settings.h"

namespace draughts {

enum class Colour : uint8_t { Light, Red };
// Who moves first in each game; `Alternate` gives the first game to the player.
enum class FirstMove : uint8_t { Player, Opponent, Alternate };

constexpr int MaxSettingDepth = 8;

// Beside the keys every stand-in has (seed, games, log, close-delay-ms,
// new-game-after-ms).
struct Settings : standin::CommonSettings {
    int opponentDepth = 0;          // 0: random moves; N: minimax N turns deep
    Colour colour = Colour::Light;  // the player's pieces, always at the bottom
    FirstMove first = FirstMove::Player;
    std::string pdnPath;  // every finished game in Portable Draughts Notation (draughts_record.h)
};

// "light against depth3, the player first": the settings in words, for a run's first line.
std::string Describe(const Settings& settings);

// Reads key=value words into `out`; settings not named take their defaults:
//   seed=N games=N opponent=random|depthN colour=light|red first=player|opponent|alternate
//   log=PATH pdn=PATH close-delay-ms=N
// Returns an empty string on success; otherwise a message naming the bad word, and
// `out` is left unchanged.
std::string ParseSettings(const std::vector<std::string>& words, Settings& out);

// The same over one line: words split at blanks, and a double-quoted stretch kept as
// part of one word without its quotes (log="C:\My logs\checkers.log").
std::string ParseSettings(std::string_view line, Settings& out);

}  // namespace draughts
