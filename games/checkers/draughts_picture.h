#pragma once
// The picture of the stand-in checkers game, in outer-window coordinates: (0, 0) is the
// window's outer top-left corner, as the players measure from it.
//
//   window          500 x 410
//   board           8 x 8 squares of 38 pixels from (120, 65), in a wooden frame
//   square (r, c)   centre (139 + 38c, 84 + 38r); row 0 at the top
//   turn indicator  a disc around (459, 218)
//   text            the title above the board, a label over the indicator that says
//                   what it means, and a status line along the bottom (what the game
//                   waits for, the session's score): each in its own rectangle, where
//                   no reader looks
//
// A piece is a disc with a rim; a king carries a crown over its centre. The centre
// pixel of a square, and of the indicator, is what a reader looks at, so every colour
// there has fixed top four bits in each channel:
//   light man 0xD0D0D0, light king 0x903000 (its crown), red man 0xC00000, red king
//   0xF0F090 (its crown), a piece on the move 0xD0D0C0.
// The indicator shows the player's man colour exactly while the player is to move.

#include <cstdint>
#include <vector>

#include "games/common/stand_in.h"

namespace draughts {

constexpr int WindowWidth = 500;
constexpr int WindowHeight = 410;
constexpr int BoardLeft = 120;
constexpr int BoardTop = 65;
constexpr int SquareSize = 38;
constexpr int IndicatorX = 459;
constexpr int IndicatorY = 218;
constexpr int IndicatorRadius = 14;

constexpr standin::Rect TitleRect{110, 26, 324, 26};
constexpr standin::Rect IndicatorLabelRect{436, 166, 46, 30};
constexpr standin::Rect StatusRect{6, 383, 488, 23};

constexpr standin::Rect SquareRect(int row, int col) {
    return standin::Rect{BoardLeft + SquareSize * col, BoardTop + SquareSize * row, SquareSize, SquareSize};
}
constexpr standin::Rect IndicatorRect() {
    return standin::Rect{IndicatorX - IndicatorRadius - 1, IndicatorY - IndicatorRadius - 1, 2 * IndicatorRadius + 3,
                         2 * IndicatorRadius + 3};
}

// The board square under (x, y), if any.
bool SquareAt(int x, int y, int& row, int& col);

enum class Look : uint8_t { Empty, LightMan, LightKing, RedMan, RedKing, Moving };

// What one dark square shows; `selected`: the piece the user is holding.
struct SquareLook {
    Look look = Look::Empty;
    bool selected = false;
};
constexpr bool operator==(SquareLook a, SquareLook b) { return a.look == b.look && a.selected == b.selected; }

enum class IndicatorLook : uint8_t { Waiting, Light, Red };

// What the status line says: what the game waits for, or how the game just ended, and
// the session's score so far.
enum class StatusLook : uint8_t { YourTurn, JumpAgain, OpponentThinking, Won, Drawn, Lost };
struct StatusLine {
    StatusLook look = StatusLook::YourTurn;
    int won = 0;
    int drawn = 0;
    int lost = 0;
};
constexpr bool operator==(StatusLine a, StatusLine b) {
    return a.look == b.look && a.won == b.won && a.drawn == b.drawn && a.lost == b.lost;
}

namespace colour {
constexpr uint32_t LightMan = 0xdcdcd8;
constexpr uint32_t LightRim = 0x8c8c88;
constexpr uint32_t LightRing = 0xc4c4c0;
constexpr uint32_t LightCrown = 0x9c3808;
constexpr uint32_t RedMan = 0xcc0808;
constexpr uint32_t RedRim = 0x700000;
constexpr uint32_t RedRing = 0xa80000;
constexpr uint32_t RedCrown = 0xf8f49c;
constexpr uint32_t Moving = 0xd4d4c4;
constexpr uint32_t MovingRim = 0xa0a090;
constexpr uint32_t DarkSquare = 0x2e5e34;
constexpr uint32_t LightSquare = 0xe8c88e;
constexpr uint32_t Wood = 0x6b4226;
constexpr uint32_t WoodLight = 0x8e5c36;
constexpr uint32_t WoodDark = 0x4a2c18;
constexpr uint32_t Panel = 0xc0c0c0;
constexpr uint32_t Highlight = 0xffff00;
constexpr uint32_t WaitingDisc = 0x909090;
constexpr uint32_t WaitingRim = 0x606060;
constexpr uint32_t Title = 0x000080;
constexpr uint32_t Text = 0x000000;
}  // namespace colour

// The colours above that a screen of 256 colours does not keep among its twenty static
// ones: the window's palette there, so that the reader's colours show exactly.
const std::vector<uint32_t>& PaletteColours();

// Everything that does not change during play: the panel, the title, the frame, the
// light squares, the indicator's socket and label.
void PaintBackground(standin::Canvas& canvas);
void PaintSquare(standin::Canvas& canvas, int row, int col, SquareLook look);
void PaintIndicator(standin::Canvas& canvas, IndicatorLook look);
void PaintStatus(standin::Canvas& canvas, const StatusLine& status);

}  // namespace draughts
