#include "mines/field_reader.h"

#include <cstring>

#include "mines/engine/field_geometry.h"

namespace mines {

using namespace framework;

namespace {

// Probes around a cell's point: its top-left corner, white while the cell is covered,
// and the ground beside its centre, red under the mine that went off.
constexpr PixelPoint CornerProbe = {-9, -8};
constexpr PixelPoint GroundProbe = {-8, -7};

// Code for the colour at the centre of an opened cell, or -1 when it is not one of
// ours. Black (7) still needs the exploded-mine probe. The ranges accept a full
// channel both as 0xff and as 0xf8, which is what 15 and 16 bits per pixel give.
int32_t CentreCode(PixelColour colour) {
    if (colour >= 0x0000f8 && colour <= 0x0000ff) return 1;
    if (colour >= 0xf80000 && colour <= 0xff0000 && (colour & 0x00ffff) == 0) return 3;
    switch (colour) {
    case 0xc0c0c0: return 0;
    case 0x008000: return 2;
    case 0x000080: return 4;
    case 0x800000: return 5;
    case 0x008080: return 6;
    case 0x000000: return 7;
    case 0x808080: return 8;
    default: return -1;
    }
}

// A 16-bit screen may really be a 15-bit one shown as 5-6-5 with the lowest green bit
// copied from the top one (the Windows emulator on Linux does that: 0xc0c0c0 reads as
// 0xc0c4c0, 0x008000 as 0x008400). On a true 5-6-5 screen that bit is clear in every
// colour the field compares exactly, and the covered corner's white passes either way,
// so at 16 bits it is left out of every comparison.
constexpr PixelColour LowGreenBit = 0x000400;

constexpr PixelColour Comparable(PixelColour colour, int32_t depth) {
    return depth == 16 ? colour & ~LowGreenBit : colour;
}

// The cell's code from its probes, or -1 for an unknown colour, -2 for the mine that
// went off. `probe(dx, dy)` gives the comparable colour at that offset from the cell's
// point.
template <typename Probe>
int32_t CellCode(const Probe& probe) {
    // A covered cell's top-left corner is its white highlight.
    if ((probe(CornerProbe.x, CornerProbe.y) | 0x070707) == 0xffffff) return CellCovered;
    const int32_t code = CentreCode(probe(0, 0));
    // A black centre is a 7 or a mine; only the mine that went off has red ground.
    if (code == 7 && (probe(GroundProbe.x, GroundProbe.y) | 0x070000) == 0xff0000) return -2;
    return code;
}

// Visits the field cells from the last row up, each row from the last column
// leftward, and stops at the first exploded mine or unknown colour. `CellAt(r, c)`
// gives a cell's code as CellCode does.
template <typename CellAt>
ReadOutcome VisitCells(int32_t rows, int32_t cols, MineCell* cells, const CellAt& cellAt) {
    for (int32_t r = rows; r >= 1; --r) {
        MineCell* row = cells + CellIndex(r, 0);
        for (int32_t c = cols; c >= 1; --c) {
            const int32_t code = cellAt(r, c);
            if (code < 0) return code == -2 ? ReadOutcome::Exploded : ReadOutcome::UnrecognisedColour;
            row[c] = static_cast<MineCell>(code);
        }
    }
    return ReadOutcome::Complete;
}

// Any frame: every probe through PixelAt, which answers for points off the surface.
ReadOutcome ReadAnyFrame(const WindowRect& rect, const ScreenFrame& frame, int32_t rows, int32_t cols,
                         MineCell* cells) {
    const int32_t left = rect.left, top = rect.top, depth = frame.depth;
    return VisitCells(rows, cols, cells, [&](int32_t r, int32_t c) {
        const PixelPoint p = CellPoint(left, top, r, c);
        return CellCode([&](int32_t dx, int32_t dy) { return Comparable(PixelAt(frame, p.x + dx, p.y + dy), depth); });
    });
}

// A frame at this depth whose every probe point lies on the surface: the probes find
// the bytes themselves, from row addresses worked out once per row and kept in locals
// (the grid's byte stores could alias anything read through the frame), and read a
// pixel with one load where the depth allows.
template <int32_t Depth>
ReadOutcome ReadOnSurface(const WindowRect& rect, const ScreenFrame& frame, int32_t rows, int32_t cols,
                          MineCell* cells) {
    constexpr intptr_t BytesPerPixel = (Depth + 7) / 8;
    const uint8_t* const base = frame.base;
    const intptr_t pitch = frame.pitch;
    const PaletteColour* const palette = frame.palette;
    const PixelPoint first = CellPoint(rect.left, rect.top, 0, 0);
    auto colourAt = [palette](const uint8_t* p) {
        if constexpr (Depth == 32) {
            uint32_t word;
            std::memcpy(&word, p, sizeof word);
            return word & 0xffffff;
        } else {
            return Comparable(ColourFromBits<Depth>(p, palette), Depth);
        }
    };
    return VisitCells(rows, cols, cells, [&](int32_t r, int32_t c) {
        const uint8_t* centre =
            base + (first.y + CellPitch * intptr_t(r)) * pitch + (first.x + CellPitch * intptr_t(c)) * BytesPerPixel;
        return CellCode([&](int32_t dx, int32_t dy) { return colourAt(centre + dy * pitch + dx * BytesPerPixel); });
    });
}

// True when every probe point of the field lies on the frame's surface: from the
// first cell's corner probe to the last cell's centre.
bool FieldOnSurface(const WindowRect& rect, const ScreenFrame& frame, int32_t rows, int32_t cols) {
    const PixelPoint first = CellPoint(rect.left, rect.top, 1, 1);
    const PixelPoint last = CellPoint(rect.left, rect.top, rows, cols);
    return first.x + CornerProbe.x >= 0 && first.y + CornerProbe.y >= 0 && last.x < frame.width &&
           last.y < frame.height;
}

}  // namespace

ReadOutcome ReadBoard(const WindowRect& rect, const ScreenFrame& frame, MineGrid& grid) {
    const int32_t cols = FieldColumns(rect.right - rect.left);
    const int32_t rows = FieldRows(rect.bottom - rect.top);
    if (cols < 1 || rows < 1 || cols > MaxFieldColumns || rows > MaxFieldRows) return ReadOutcome::NoField;

    grid.rows = rows;
    grid.cols = cols;
    for (int32_t r = 0; r <= rows + 1; ++r) {
        grid.cells[CellIndex(r, 0)] = CellBorder;
        grid.cells[CellIndex(r, cols + 1)] = CellBorder;
    }
    for (int32_t c = 0; c <= cols + 1; ++c) {
        grid.cells[CellIndex(0, c)] = CellBorder;
        grid.cells[CellIndex(rows + 1, c)] = CellBorder;
    }

    // The depth is the screen's, fixed for the run: one loop per depth.
    const bool direct = frame.normalisation == ColourNormalisation::Raw &&
                        frame.bytesPerPixel == (frame.depth + 7) / 8 && FieldOnSurface(rect, frame, rows, cols);
    if (direct) {
        switch (frame.depth) {
        case 8: return ReadOnSurface<8>(rect, frame, rows, cols, grid.cells);
        case 15: return ReadOnSurface<15>(rect, frame, rows, cols, grid.cells);
        case 16: return ReadOnSurface<16>(rect, frame, rows, cols, grid.cells);
        case 24: return ReadOnSurface<24>(rect, frame, rows, cols, grid.cells);
        case 32: return ReadOnSurface<32>(rect, frame, rows, cols, grid.cells);
        default: break;
        }
    }
    return ReadAnyFrame(rect, frame, rows, cols, grid.cells);
}

}  // namespace mines
