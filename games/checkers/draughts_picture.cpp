#include "games/checkers/draughts_picture.h"

#include <cstdio>

#include "games/checkers/draughts_rules.h"
#include "games/common/drawing.h"
#include "games/common/font.h"

namespace draughts {

using standin::Canvas;

namespace {

constexpr int PieceRadius = 15;

const char* const CrownRows[6] = {
    "#....#....#", "##..###..##", "###########", "###########", "###########", "###########",
};

// A disc around (cx, cy): `rim` on its outer two pixels, a thin `ring` inside, `body`
// elsewhere.
void Disc(Canvas& canvas, int cx, int cy, int radius, uint32_t body, uint32_t rim, uint32_t ring) {
    const int r2 = radius * radius, rim2 = (radius - 2) * (radius - 2);
    const int ringOut = (radius - 5) * (radius - 5), ringIn = (radius - 6) * (radius - 6);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 > r2) continue;
            uint32_t c = body;
            if (d2 > rim2)
                c = rim;
            else if (d2 <= ringOut && d2 > ringIn)
                c = ring;
            standin::Put(canvas, cx + dx, cy + dy, c);
        }
}

}  // namespace

const std::vector<uint32_t>& PaletteColours() {
    static const std::vector<uint32_t> colours = {
        colour::LightMan,    colour::LightRim,    colour::LightRing, colour::LightCrown, colour::RedMan,
        colour::RedRim,      colour::RedRing,     colour::RedCrown,  colour::Moving,     colour::MovingRim,
        colour::DarkSquare,  colour::LightSquare, colour::Wood,      colour::WoodLight,  colour::WoodDark,
        colour::WaitingDisc, colour::WaitingRim,
    };
    return colours;
}

bool SquareAt(int x, int y, int& row, int& col) {
    if (x < BoardLeft || y < BoardTop) return false;
    col = (x - BoardLeft) / SquareSize;
    row = (y - BoardTop) / SquareSize;
    return OnBoard(row, col);
}

void PaintBackground(Canvas& canvas) {
    standin::Fill(canvas, 0, 0, WindowWidth, WindowHeight, colour::Panel);
    standin::Bevel(canvas, 0, 0, WindowWidth, WindowHeight, 2, standin::colour::White, standin::colour::Grey);
    // The wooden frame, lit from the top left.
    const int frame = 10, side = BoardSize * SquareSize;
    standin::Fill(canvas, BoardLeft - frame, BoardTop - frame, side + 2 * frame, side + 2 * frame, colour::Wood);
    standin::Bevel(canvas, BoardLeft - frame, BoardTop - frame, side + 2 * frame, side + 2 * frame, 3,
                   colour::WoodLight, colour::WoodDark);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const standin::Rect r = SquareRect(row, col);
            standin::Fill(canvas, r.x, r.y, r.w, r.h, IsDark(row, col) ? colour::DarkSquare : colour::LightSquare);
        }
    // The indicator's socket, and what it means.
    const standin::Rect socket = IndicatorRect();
    standin::Bevel(canvas, socket.x - 4, socket.y - 4, socket.w + 8, socket.h + 8, 2, standin::colour::Grey,
                   standin::colour::White);
    Canvas label = standin::Part(canvas, IndicatorLabelRect);
    const int line = IndicatorLabelRect.h / 2;
    standin::CentredText(label, {0, 0, IndicatorLabelRect.w, line}, "Your", {colour::Text});
    standin::CentredText(label, {0, line, IndicatorLabelRect.w, line}, "turn", {colour::Text});

    // The title, engraved in the panel.
    Canvas title = standin::Part(canvas, TitleRect);
    const standin::Rect box{0, 0, TitleRect.w, TitleRect.h};
    standin::CentredText(title, {1, 1, box.w, box.h}, "Internet Checkers", {standin::colour::White, true, 2});
    standin::CentredText(title, box, "Internet Checkers", {colour::Title, true, 2});
}

void PaintStatus(Canvas& canvas, const StatusLine& status) {
    // Two sunken panes, as a window's status bar has: what the game waits for, and the score.
    Canvas bar = standin::Part(canvas, StatusRect);
    constexpr int ScoreWidth = 190, Gap = 4;
    const standin::Rect panes[2] = {{0, 0, StatusRect.w - ScoreWidth - Gap, StatusRect.h},
                                    {StatusRect.w - ScoreWidth, 0, ScoreWidth, StatusRect.h}};
    standin::Fill(bar, 0, 0, StatusRect.w, StatusRect.h, colour::Panel);
    for (const standin::Rect& pane : panes)
        standin::Bevel(bar, pane.x, pane.y, pane.w, pane.h, 1, standin::colour::Grey, standin::colour::White);

    static constexpr const char* Says[] = {"Your turn",
                                           "Your turn: jump again with the same piece",
                                           "Opponent thinking",
                                           "You won. A new game begins shortly",
                                           "A draw. A new game begins shortly",
                                           "You lost. A new game begins shortly"};
    const int textTop = (StatusRect.h - standin::FontAscent) / 2;
    standin::Text(bar, panes[0].x + 6, textTop, Says[int(status.look)], colour::Text);
    char score[64];
    std::snprintf(score, sizeof score, "Won %d   Drawn %d   Lost %d", status.won, status.drawn, status.lost);
    standin::Text(bar, panes[1].x + 6, textTop, score, colour::Text);
}

void PaintSquare(Canvas& canvas, int row, int col, SquareLook look) {
    const standin::Rect r = SquareRect(row, col);
    standin::Fill(canvas, r.x, r.y, r.w, r.h, colour::DarkSquare);
    if (look.selected) standin::Bevel(canvas, r.x, r.y, r.w, r.h, 2, colour::Highlight, colour::Highlight);
    const int cx = r.x + SquareSize / 2, cy = r.y + SquareSize / 2;
    switch (look.look) {
    case Look::Empty: return;
    case Look::LightMan:
    case Look::LightKing:
        Disc(canvas, cx, cy, PieceRadius, colour::LightMan, colour::LightRim, colour::LightRing);
        break;
    case Look::RedMan:
    case Look::RedKing: Disc(canvas, cx, cy, PieceRadius, colour::RedMan, colour::RedRim, colour::RedRing); break;
    case Look::Moving: Disc(canvas, cx, cy, PieceRadius, colour::Moving, colour::MovingRim, colour::Moving); break;
    }
    // The crown covers the centre: row 3, column 5 of the glyph.
    if (look.look == Look::LightKing) standin::Glyph<11, 6>(canvas, cx - 5, cy - 3, CrownRows, colour::LightCrown);
    if (look.look == Look::RedKing) standin::Glyph<11, 6>(canvas, cx - 5, cy - 3, CrownRows, colour::RedCrown);
}

void PaintIndicator(Canvas& canvas, IndicatorLook look) {
    const standin::Rect r = IndicatorRect();
    standin::Fill(canvas, r.x, r.y, r.w, r.h, colour::Panel);
    switch (look) {
    case IndicatorLook::Waiting:
        Disc(canvas, IndicatorX, IndicatorY, IndicatorRadius, colour::WaitingDisc, colour::WaitingRim,
             colour::WaitingDisc);
        break;
    case IndicatorLook::Light:
        Disc(canvas, IndicatorX, IndicatorY, IndicatorRadius, colour::LightMan, colour::LightRim, colour::LightRing);
        break;
    case IndicatorLook::Red:
        Disc(canvas, IndicatorX, IndicatorY, IndicatorRadius, colour::RedMan, colour::RedRim, colour::RedRing);
        break;
    }
}

}  // namespace draughts
