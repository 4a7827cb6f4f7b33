#include "mines/field_reader.h"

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

// How a probe reads one pixel. The reading is written once over a probe: the
// general one asks PixelAt; the one per depth finds the surface's bytes itself and
// converts them with the depth's own inline conversion, and serves only frames whose
// every probe point lies on the surface, so it needs no bounds test.
struct AnyFrameProbe {
    const ScreenFrame& frame;
    PixelColour operator()(int32_t x, int32_t y) const { return PixelAt(frame, x, y); }
};

// The same colours PixelAt gives at this depth, without normalisation.
template <int32_t Depth>
struct DepthProbe {
    const ScreenFrame& frame;
    PixelColour operator()(int32_t x, int32_t y) const {
        constexpr int32_t BytesPerPixel = (Depth + 7) / 8;
        const uint8_t* p =
            frame.base + static_cast<intptr_t>(y) * frame.pitch + static_cast<intptr_t>(x) * BytesPerPixel;
        return ColourFromBits<Depth>(p, frame.palette);
    }
};

// Visits the field cells from the last row up, each row from the last column
// leftward, and stops at the first exploded mine or unknown colour.
template <typename Probe>
ReadOutcome ReadCells(const WindowRect& rect, const Probe& probe, MineGrid& grid) {
    for (int32_t r = grid.rows; r >= 1; --r) {
        for (int32_t c = grid.cols; c >= 1; --c) {
            const PixelPoint p = CellPoint(rect.left, rect.top, r, c);
            MineCell& cell = grid.cells[CellIndex(r, c)];

            // A covered cell's top-left corner is its white highlight.
            if ((probe(p.x + CornerProbe.x, p.y + CornerProbe.y) | 0x070707) == 0xffffff) {
                cell = CellCovered;
                continue;
            }
            const int32_t code = CentreCode(probe(p.x, p.y));
            if (code < 0) return ReadOutcome::UnrecognisedColour;
            // A black centre is a 7 or a mine; only the mine that went off has red ground.
            if (code == 7 && (probe(p.x + GroundProbe.x, p.y + GroundProbe.y) | 0x070000) == 0xff0000)
                return ReadOutcome::Exploded;
            cell = static_cast<MineCell>(code);
        }
    }
    return ReadOutcome::Complete;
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
        case 8: return ReadCells(rect, DepthProbe<8>{frame}, grid);
        case 15: return ReadCells(rect, DepthProbe<15>{frame}, grid);
        case 16: return ReadCells(rect, DepthProbe<16>{frame}, grid);
        case 24: return ReadCells(rect, DepthProbe<24>{frame}, grid);
        case 32: return ReadCells(rect, DepthProbe<32>{frame}, grid);
        default: break;
        }
    }
    return ReadCells(rect, AnyFrameProbe{frame}, grid);
}

}  // namespace mines
