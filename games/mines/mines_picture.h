#pragma once
// The picture of the stand-in mine-finding game, in outer-window coordinates: (0, 0)
// is the window's outer top-left corner, as the players measure from it.
//
// Layout for a field of cols x rows (all in outer-window pixels):
//   window          16 cols + 26 wide, 16 rows + 107 high
//   caption strip   y 0..40: the frame and title bar, which the platform draws over,
//                   and the menu bar below them, "Game" and "Help"; no reader looks here
//   client area     from (3, 41), raised by 3 pixels
//   top panel       x 12..W-10, y 50..86, sunken by 2 pixels
//   mine counter    x 19..59,   y 56..80, three red 7-segment digits on black
//   face button     x W/2-12..W/2+11, y 56..79 (24 x 24 around (W/2, 68))
//   timer           x W-60..W-20, y 56..80
//   field frame     3 pixels sunken around the field
//   cell (r, c)     16 x 16 square from (16c - 1, 16r + 80), r and c from 1
// Every colour comes from the classic 16-colour set, so a 256-colour screen shows the
// picture exactly.

#include <cstdint>

#include "games/common/drawing.h"
#include "games/mines/mines_board.h"

namespace minesweeper {

using standin::Canvas;
using standin::Rect;

constexpr int WindowWidth(int cols) { return 16 * cols + 26; }
constexpr int WindowHeight(int rows) { return 16 * rows + 107; }
constexpr int CellLeft(int col) { return 16 * col - 1; }
constexpr int CellTop(int row) { return 16 * row + 80; }
constexpr int FaceX(int cols) { return WindowWidth(cols) / 2; }
constexpr int FaceY = 68;
constexpr Rect FaceRect(int cols) { return Rect{FaceX(cols) - 12, FaceY - 12, 24, 24}; }
constexpr int CaptionStripHeight = 41;
constexpr Rect CaptionStrip(int cols) { return Rect{0, 0, WindowWidth(cols), CaptionStripHeight}; }

// The field cell under (x, y), if any.
bool CellAt(const Board& board, int x, int y, int& row, int& col);

namespace colour = standin::colour;

// Colour of the number n (1..8) on an opened cell.
uint32_t NumberColour(int n);

enum class FaceLook : uint8_t { Smile, Pressed, Wary, Won, Lost };

// What the top panel shows besides the board.
struct Panel {
    int counter;  // mines less flags; may be negative
    int seconds;  // shown clipped to 0..999
    FaceLook face;
};

// Where the two displays lie: 41 x 25 each.
constexpr Rect CounterRect{19, 56, 41, 25};
constexpr Rect TimerRect(int cols) { return Rect{WindowWidth(cols) - 60, 56, 41, 25}; }
constexpr Rect CellRect(int row, int col) { return Rect{CellLeft(col), CellTop(row), 16, 16}; }

// Paints the whole window: caption strip, panel and field.
void PaintWindow(const Board& board, const Panel& panel, Canvas& canvas);

// The parts a repaint of what changed needs: one cell, one three-digit display, the face.
void PaintCell(const Board& board, Canvas& canvas, int row, int col);
void PaintDisplay(Canvas& canvas, Rect where, int value);
void PaintFace(Canvas& canvas, int cols, FaceLook look);

}  // namespace minesweeper
