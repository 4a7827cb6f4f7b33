#pragma once
// Dravelo's reader of the checkers board: whose move the turn indicator shows, and the
// 32 dark squares as the three piece masks of a CheckersPosition. Every point is a fixed
// offset from the game window's outer top-left corner, and every colour is compared
// after masking off the low four bits of each channel, which also takes in the coarser
// channels of 15- and 16-bit screens.

#include <cstdint>

#include "checkers/engine/board.h"
#include "framework/geometry.h"
#include "framework/screen_frame.h"

namespace checkers {

inline constexpr framework::PixelColour ColourMask = 0xF0F0F0;

// Masked colours. At the indicator the two man colours say which colour the player
// moves; every other colour there means no move. At a square they name the piece.
inline constexpr framework::PixelColour LightManColour = 0xD0D0D0;
inline constexpr framework::PixelColour LightKingColour = 0x903000;
inline constexpr framework::PixelColour RedManColour = 0xC00000;
inline constexpr framework::PixelColour RedKingColour = 0xF0F090;
// A square still moving: the board is not settled and the pass is given up.
inline constexpr framework::PixelColour UnsettledColour = 0xD0D0C0;

inline constexpr framework::ScreenPoint IndicatorPoint = {459, 218};

// The centre of dark square s; neighbouring board squares are 38 pixels apart, and
// board row r, column k lies at (139 + 38k, 84 + 38r).
constexpr framework::ScreenPoint SquarePoint(int32_t square) {
    return {177 + 76 * (square & 3) - 38 * ((square >> 2) & 1), 84 + 38 * (square >> 2)};
}

enum class IndicatorReading : uint8_t { NoMove, PlayerLight, PlayerRed };

IndicatorReading ReadIndicator(const framework::WindowRect& game, const framework::ScreenFrame& frame);

// Rewrites side0Pieces (light), side1Pieces (red) and kings of `position` from the 32
// squares; flags stay as they are. False when any square shows the unsettled colour:
// the scan still runs to its end and the masks read stay in `position`.
bool ReadSquares(const framework::WindowRect& game, const framework::ScreenFrame& frame, CheckersPosition& position);

}  // namespace checkers
