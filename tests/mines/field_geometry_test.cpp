// The field's geometry and its inverse: the cell at a point is the cell whose point lies
// at it or less than a cell before it, wherever the window lies, off the screen too.
#include <gtest/gtest.h>

#include "mines/engine/field_geometry.h"

using namespace mines;

namespace {

TEST(FieldGeometry, TheCellAtAPointUndoesCellPoint) {
    const PixelPoint corners[] = {{0, 0}, {7, 5}, {-300, -120}, {1600, 900}};
    for (const PixelPoint corner : corners) {
        for (int32_t r = 0; r <= 25; ++r) {
            for (int32_t c = 0; c <= 31; ++c) {
                const PixelPoint p = CellPoint(corner.x, corner.y, r, c);
                for (int32_t d : {0, 1, 15}) {
                    ASSERT_EQ(ColumnAt(corner.x, p.x + d), c) << corner.x << " " << c << " +" << d;
                    ASSERT_EQ(RowAt(corner.y, p.y + d), r) << corner.y << " " << r << " +" << d;
                }
                ASSERT_EQ(ColumnAt(corner.x, p.x - 1), c - 1);
                ASSERT_EQ(RowAt(corner.y, p.y - 1), r - 1);
            }
        }
    }
}

// The numbers the stand-in game draws with: cell (1, 1) of a window at (7, 5), and the
// face in the middle of a beginner window.
TEST(FieldGeometry, FirstCellAndFace) {
    EXPECT_EQ(CellPoint(7, 5, 1, 1), (PixelPoint{7 + 24, 5 + 104}));
    EXPECT_EQ(FacePoint(7, 5, 7 + 170), (PixelPoint{7 + 85, 5 + 68}));
    EXPECT_EQ(FieldColumns(170), 9);
    EXPECT_EQ(FieldRows(251), 9);
    EXPECT_EQ(FieldColumns(25), -1) << "narrower than the margins";
}

}  // namespace
