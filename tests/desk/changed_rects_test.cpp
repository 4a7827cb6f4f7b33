// The changed rectangles a game names when it paints: rectangles that continue one
// another join, and past the capacity they become one around them all, so that a front
// end copies every changed pixel, and few rectangles.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "games/common/stand_in.h"

namespace standin {
bool operator==(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
}  // namespace standin

namespace {

using standin::ChangedRects;
using standin::Rect;

std::vector<Rect> Rects(const ChangedRects& changed) {
    return std::vector<Rect>(changed.rects, changed.rects + changed.count);
}

// A field of 16-pixel cells, from (15, 96) as our Minesweeper lays them out.
Rect Cell(int row, int col) { return Rect{16 * col - 1, 16 * row + 80, 16, 16}; }

TEST(ChangedRects, RectanglesThatContinueOneAnotherJoin) {
    struct Case {
        const char* what;
        std::vector<Rect> added;
        std::vector<Rect> expected;
    } cases[] = {
        {"a row of cells", {Cell(1, 1), Cell(1, 2), Cell(1, 3)}, {{15, 96, 48, 16}}},
        {"rows of the same cells, one block", {Cell(1, 1), Cell(1, 2), Cell(2, 1), Cell(2, 2)}, {{15, 96, 32, 32}}},
        {"a column of cells", {Cell(1, 4), Cell(2, 4), Cell(3, 4)}, {{63, 96, 16, 48}}},
        {"a gap keeps them apart", {Cell(1, 1), Cell(1, 3)}, {Cell(1, 1), Cell(1, 3)}},
        {"a column, then a cell beside its foot", {Cell(1, 1), Cell(2, 1), Cell(2, 2)}, {{15, 96, 16, 32}, Cell(2, 2)}},
        {"not the same height", {{0, 0, 10, 10}, {10, 0, 10, 11}}, {{0, 0, 10, 10}, {10, 0, 10, 11}}},
        {"empty ones are left out", {{0, 0, 0, 10}, {5, 5, 3, -1}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
    };
    for (const Case& c : cases) {
        ChangedRects changed;
        for (const Rect& r : c.added) changed.Add(r);
        EXPECT_FALSE(changed.everything) << c.what;
        EXPECT_EQ(Rects(changed), c.expected) << c.what;
    }
}

// Every other cell of a 30 x 16 field changes: far more rectangles than there is room
// for. What is named still covers every one of them, and nothing outside the field.
TEST(ChangedRects, PastTheCapacityOneRectangleAroundThemAll) {
    ChangedRects changed;
    std::vector<Rect> added;
    for (int row = 1; row <= 16; ++row)
        for (int col = 1 + row % 2; col <= 30; col += 2) added.push_back(Cell(row, col));
    for (const Rect& r : added) changed.Add(r);
    ASSERT_FALSE(changed.everything);
    ASSERT_GE(changed.count, 1);
    ASSERT_LE(changed.count, ChangedRects::Capacity);
    for (const Rect& r : added) {
        bool covered = false;
        for (int i = 0; i < changed.count && !covered; ++i) {
            const Rect& c = changed.rects[i];
            covered = c.x <= r.x && c.y <= r.y && c.x + c.w >= r.x + r.w && c.y + c.h >= r.y + r.h;
        }
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
    for (int i = 0; i < changed.count; ++i) {
        const Rect& c = changed.rects[i];
        EXPECT_TRUE(c.x >= 15 && c.y >= 96 && c.x + c.w <= 15 + 480 && c.y + c.h <= 96 + 256) << "the field only";
    }

    changed.AddEverything();
    changed.Add(Cell(1, 1));
    EXPECT_TRUE(changed.everything);
    changed.Clear();
    EXPECT_EQ(changed.count, 0);
    EXPECT_FALSE(changed.everything);
}

}  // namespace
