#pragma once
// What every stand-in game offers its front ends. A game is its rules, its picture and
// its answer to input; a front end (the desk's, or a real Win32 window) owns a window,
// a kept canvas of the window's outer size, and the clock, and drives the game through
// this interface alone. Standard library only: the players never include this.
//
// Coordinates are outer-window pixels: (0, 0) is the window's outer top-left corner,
// the point the players measure from. A front end shifts mouse positions by the client
// offset on their way in, and shows the canvas shifted the same way, so whatever lies
// under the caption and frame is simply not shown.

#include <cstdint>
#include <string>
#include <vector>

#include "games/common/result_log.h"

namespace standin {

// A view of 0xRRGGBB pixels; `pitch` counts pixels from one row to the next. Painting
// is clipped to width x height.
struct Canvas {
    uint32_t* pixels;
    int width;
    int height;
    int pitch;
};

struct Rect {
    int x;
    int y;
    int w;
    int h;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The parts of the picture a Paint call changed. A rectangle that continues the latest
// one along its row or down its column joins it, and a row so completed joins the one
// above it (a row of cells is one rectangle, a block of such rows another); past its
// capacity the rectangles become the one around them all, so a front end never misses
// a change.
struct ChangedRects {
    static constexpr int Capacity = 64;
    Rect rects[Capacity];
    int count = 0;
    bool everything = false;

    void Add(Rect r) {
        if (everything || r.w <= 0 || r.h <= 0) return;
        if (count > 0) {
            Rect& last = rects[count - 1];
            if (r.y == last.y && r.h == last.h && r.x == last.x + last.w) {
                last.w += r.w;
                // The row just completed may continue the rectangle above it.
                if (count > 1) {
                    Rect& above = rects[count - 2];
                    if (above.x == last.x && above.w == last.w && above.y + above.h == last.y)
                        above.h += last.h, --count;
                }
                return;
            }
            if (r.x == last.x && r.w == last.w && r.y == last.y + last.h) {
                last.h += r.h;
                return;
            }
        }
        if (count == Capacity) {
            for (int i = 1; i < count; ++i) r = Around(r, rects[i]);
            rects[0] = Around(r, rects[0]);
            count = 1;
            return;
        }
        rects[count++] = r;
    }
    void AddEverything() { everything = true; }
    void Clear() { count = 0, everything = false; }

private:
    static Rect Around(Rect a, Rect b) {
        const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
        const int x1 = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w,
                  y1 = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
};

enum class MouseButton : uint8_t { Left, Right };

class Game {
public:
    virtual ~Game() = default;

    // The window: its exact title and its outer size, fixed for the game's life.
    virtual const char* Title() const = 0;
    virtual int WindowWidth() const = 0;
    virtual int WindowHeight() const = 0;

    // The user starts a new game (as with F2).
    virtual void NewGame() = 0;

    // True while something waits to be painted.
    virtual bool PictureChanged() const = 0;
    // Paints into the kept canvas what changed since the last call and names those
    // rectangles in `changed`; with `everything` (a fresh canvas) the whole window.
    virtual void Paint(Canvas& canvas, bool everything, ChangedRects& changed) = 0;

    // A button went down or up at (x, y), outer-window coordinates.
    virtual void Mouse(int x, int y, MouseButton button, bool down) = 0;
    // A key went down while the window was in the foreground (virtual-key code).
    virtual void Key(int virtualKey) = 0;
    // `elapsedMs` milliseconds of game time have gone by since the last Tick.
    virtual void Tick(uint32_t elapsedMs) = 0;

    // The finished games: their result lines and the log file (result_log.h).
    virtual const ResultLog& Log() const = 0;
    // True once the configured number of games is over and the close delay has passed.
    virtual bool WantsClose() const = 0;
    // A count that changes whenever the player gets somewhere in the game (a cell opened,
    // a card moved, a turn played), so a front end can tell a player that is stuck.
    virtual int Progress() const = 0;

    // The colours the picture is painted in that a screen of 256 colours does not keep
    // among its twenty static ones. A front end on such a screen realizes them as the
    // window's palette, as a real game does, so that they show exactly. Empty for a game
    // drawn in the classic colours alone.
    virtual const std::vector<uint32_t>& PaletteColours() const {
        static const std::vector<uint32_t> none;
        return none;
    }

    // One line per finished game, oldest first (the same lines the result log gets);
    // the first word is the outcome: won, lost, drawn or abandoned.
    const std::vector<std::string>& Results() const { return Log().Lines(); }
    // Empty, or why a file the game writes (its result log, a record of its games)
    // cannot be written.
    virtual const std::string& LogError() const { return Log().Error(); }
};

// Virtual-key code of F2, the key that deals anew in every stand-in.
constexpr int KeyF2 = 113;

}  // namespace standin
