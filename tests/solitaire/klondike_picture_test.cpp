// The stand-in Solitaire's kept picture: repainting only what changed must come to the
// picture painted whole, however many gestures come between two paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "games/solitaire/klondike_session.h"

namespace {

using klondike::Session;

// The session's present table painted whole, by a copy of it (painting changes what a
// session remembers of its picture).
std::vector<uint32_t> Whole(const Session& session) {
    Session copy = session;
    std::vector<uint32_t> pixels(size_t(copy.WindowWidth()) * size_t(copy.WindowHeight()), 0x123456);
    standin::Canvas canvas{pixels.data(), copy.WindowWidth(), copy.WindowHeight(), copy.WindowWidth()};
    standin::ChangedRects changed;
    copy.Paint(canvas, true, changed);
    return pixels;
}

// Random gestures of a person at the mouse, mostly ones the rules take: cards from the
// waste, the foundations and the columns onto other places, draws, turning a face-down
// card, the menu opened and left or used, F2, time passing; paints in between, seldom
// after every gesture. After each paint the kept canvas is the whole picture, every
// pixel that changed lies in a rectangle the session named, and the session no longer
// says its picture changed; between paints, a session that says nothing changed shows
// the whole picture already.
TEST(KlondikePicture, RepaintingWhatChangedEqualsPaintingEverything) {
    struct Run {
        uint32_t seed;
        int width;  // at 600 the open menu lies over the waste too, at 1000 over the stock alone
    } runs[] = {{3, 600}, {11, 1000}, {5, 760}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.width);
        klondike::Settings settings;
        settings.seed = run.seed;
        settings.width = run.width;
        Session session(settings);
        const int w = session.WindowWidth(), h = session.WindowHeight();
        std::vector<uint32_t> kept(size_t(w) * size_t(h), 0x654321);
        standin::Canvas canvas{kept.data(), w, h, w};
        standin::ChangedRects changed;
        session.Paint(canvas, true, changed);
        uint32_t state = run.seed;
        auto next = [&state](int n) {
            state = state * 1103515245u + 12345u;
            return int((state >> 16) % uint32_t(n));
        };
        auto gesture = [&session](standin::Rect from, standin::Rect to) {
            session.Mouse(from.x + from.w / 2, from.y + 5, standin::MouseButton::Left, true);
            session.Mouse(to.x + to.w / 2, to.y + to.h - 5, standin::MouseButton::Left, false);
        };
        int moves = 0, paints = 0;
        for (int step = 0; step < 1500; ++step) {
            const klondike::Geometry& g = session.GetGeometry();
            const klondike::Table& t = session.GetTable();
            const int before = session.Moves();
            // Where a card may be taken from, and where it may go.
            standin::Rect from = g.WasteTop(t);
            const int pick = next(12);
            if (pick < 4) {
                from = g.FoundationSpot(t, pick);
            } else if (pick < 11) {
                const klondike::Column& c = t.ColumnAt(pick - 4);
                if (!c.faceUp.empty()) {
                    const int j = next(int(c.faceUp.size()));
                    from =
                        g.CardAt(klondike::CardLeft(g.pitch, pick - 4), g.ColumnCardTop(c, int(c.faceDown.size()) + j));
                    from.h = 10;  // the part of it that shows
                }
            }
            const int place = next(11);
            const standin::Rect to = place < 4 ? g.FoundationSpot(t, place) : g.ColumnSpot(t, place - 4);
            switch (next(10)) {
            case 0:
            case 1: gesture(g.StockTop(t), g.StockTop(t)); break;
            case 2: {
                const int k = next(klondike::Columns);
                const klondike::Column& c = t.ColumnAt(k);
                if (c.faceUp.empty() && !c.faceDown.empty())
                    gesture(g.CardAt(klondike::CardLeft(g.pitch, k), g.ColumnCardTop(c, int(c.faceDown.size()) - 1)),
                            g.CardAt(klondike::CardLeft(g.pitch, k), g.ColumnCardTop(c, int(c.faceDown.size()) - 1)));
                break;
            }
            case 3:
                // The menu, opened; now and then left open across a paint.
                session.Mouse(klondike::MenuGameItem.x + 5, klondike::MenuGameItem.y + 5, standin::MouseButton::Left,
                              true);
                if (next(3) == 0) break;
                if (next(8) == 0)
                    session.Mouse(klondike::MenuDealItem.x + 5, klondike::MenuDealItem.y + 5,
                                  standin::MouseButton::Left, false);
                else
                    session.Mouse(300, 300, standin::MouseButton::Left, false);
                break;
            case 4:
                if (next(20) == 0) session.Key(standin::KeyF2);
                session.Tick(uint32_t(next(50)));
                break;
            default: gesture(from, to); break;
            }
            moves += session.Moves() != before;
            if (!session.PictureChanged()) {
                ASSERT_EQ(kept, Whole(session)) << "an unannounced change at step " << step;
            }
            if (next(3) != 0) continue;
            const std::vector<uint32_t> was = kept;
            changed.Clear();
            session.Paint(canvas, false, changed);
            ++paints;
            ASSERT_EQ(kept, Whole(session)) << "step " << step;
            ASSERT_FALSE(session.PictureChanged()) << "step " << step;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (kept[size_t(y * w + x)] == was[size_t(y * w + x)] || changed.everything) continue;
                    bool named = false;
                    for (int i = 0; i < changed.count && !named; ++i) named = changed.rects[i].Contains(x, y);
                    ASSERT_TRUE(named) << "pixel " << x << "," << y << " changed unannounced at step " << step;
                }
        }
        EXPECT_GT(moves, 300) << "the gestures should mostly be moves the rules take";
        EXPECT_GT(paints, 300);
    }
}

}  // namespace
