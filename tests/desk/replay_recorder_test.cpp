// Replays played back as a viewer plays them: every frame must show what the screen and
// the cursor showed at that moment, at every depth; frames must be timed by the desk's
// clock, stretches with nothing happening shortened, changes closer than a frame can show
// merged; frames cover only what changed; more colours than a GIF holds still come out.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "desk.h"
#include "desk_platform.h"
#include "games/desk/cursor_art.h"
#include "games/desk/replay_recorder.h"
#include "tests/desk/gif_playback.h"

namespace {

// A window of one colour with a block of another that can move: it repaints and names
// the block's old and new places only.
class BlockWindow final : public desk::WindowOwner {
public:
    void Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything, std::vector<RECT>& changed) override {
        if (everything) changed.push_back(RECT{0, 0, width, height});
        changed.push_back(was_), changed.push_back(block_);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                canvas[y * width + x] =
                    x >= block_.left && x < block_.right && y >= block_.top && y < block_.bottom ? colour_ : 0x008000;
        was_ = block_;
    }
    void MouseButton(int32_t, int32_t, bool) override {}
    void Key(uint16_t, bool) override {}
    void Advance(uint32_t) override {}

    void MoveTo(int32_t x, int32_t y) { block_ = RECT{x, y, x + 12, y + 9}; }
    void Colour(uint32_t colour) { colour_ = colour; }

private:
    RECT block_{30, 40, 42, 49};
    RECT was_ = block_;
    uint32_t colour_ = 0xff0000;
};

constexpr RECT Area{20, 10, 180, 130};  // the window, which the replay records

// The desk, the window and a recorder; a test changes things and lets time pass in
// sleeps of 10 ms, the recorder looking at every one, as a scene's hooks do.
struct Stage {
    explicit Stage(int32_t depth, int speed = 1) {
        desk::ScreenConfig screen;
        screen.width = 240, screen.height = 160, screen.depth = depth;
        desk::TheDesk().Reset(screen);
        window = desk::TheDesk().OpenWindow("blocks", Area, &block);
        desk::DeskPlatform(desk::TheDesk()).PlaceCursor({100, 70});
        recorder.Start(Area, speed);
    }
    void Change(const std::function<void()>& change) {
        change();
        desk::TheDesk().Invalidate(window);
    }
    void Pass(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            desk::DeskPlatform(desk::TheDesk()).AdvanceClock(10);
            recorder.Look(Area);
        }
    }
    // What the replay should show now: the screen, the cursor over it.
    std::vector<uint32_t> Expected() const {
        desk::Desk& d = desk::TheDesk();
        std::vector<uint32_t> picture;
        for (int32_t y = Area.top; y < Area.bottom; ++y)
            for (int32_t x = Area.left; x < Area.right; ++x) {
                uint32_t colour = d.ColourAt(x, y);
                desk::CursorPixel(x - d.Cursor().x, y - d.Cursor().y, down, colour);
                picture.push_back(colour);
            }
        return picture;
    }
    testing_gif::Playback End() {
        // A name of its own: the tests run side by side, each in a process of its own.
        const std::string path = ::testing::TempDir() + "replay_test-" + std::to_string(getpid()) + ".gif";
        EXPECT_EQ(recorder.EndGame(path), "");
        testing_gif::Playback playback;
        EXPECT_EQ(testing_gif::PlayGif(path, playback), "");
        std::remove(path.c_str());
        return playback;
    }

    BlockWindow block;
    HWND window = nullptr;
    desk::ReplayRecorder recorder;
    bool down = false;
};

TEST(Replay, EveryFrameShowsTheScreenAndTheCursorAtEveryDepth) {
    for (int32_t depth : {32, 24, 16, 15, 8}) {
        SCOPED_TRACE(depth);
        Stage stage(depth);
        std::vector<std::vector<uint32_t>> expected = {stage.Expected()};
        stage.Pass(100);
        // A block that moves, a cursor that glides to it, presses, drags it and lets go.
        const struct {
            int32_t blockX, blockY, cursorX, cursorY;
            bool down;
            uint32_t colour;
        } steps[] = {
            {60, 50, 100, 70, false, 0xff0000}, {60, 50, 70, 55, false, 0xff0000}, {60, 50, 66, 54, true, 0x0000ff},
            {90, 70, 96, 74, true, 0x0000ff},   {90, 70, 96, 74, false, 0xffff00}, {100, 60, 110, 30, false, 0xc0c0c0},
        };
        for (const auto& step : steps) {
            stage.Change([&] {
                stage.block.MoveTo(step.blockX, step.blockY);
                stage.block.Colour(step.colour);
                desk::Desk& d = desk::TheDesk();
                desk::DeskPlatform(d).PlaceCursor({step.cursorX, step.cursorY});
                if (step.down != stage.down)
                    desk::DeskPlatform(d).RecordInput(step.down ? desk::InputEvent::LeftDown : desk::InputEvent::LeftUp,
                                                      0);
                stage.down = step.down;
            });
            stage.Pass(100);
            expected.push_back(stage.Expected());
        }
        const testing_gif::Playback playback = stage.End();
        EXPECT_TRUE(playback.loops);
        ASSERT_EQ(playback.frames.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(playback.frames[i].picture == expected[i]);
            EXPECT_EQ(playback.frames[i].delayCs, i + 1 < expected.size() ? 10u : desk::ReplayRecorder::EndHoldCs);
            // Past the first, a frame covers what changed, never the whole window.
            if (i > 0) {
                EXPECT_LT(playback.frames[i].width * playback.frames[i].height, 160 * 120 / 4);
            }
        }
    }
}

TEST(Replay, ThePressShowsAsAMarkAtTheCursor) {
    Stage stage(32);
    desk::DeskPlatform(desk::TheDesk()).PlaceCursor({100, 70});
    stage.Change([] { desk::DeskPlatform(desk::TheDesk()).RecordInput(desk::InputEvent::LeftDown, 0); });
    stage.Pass(50);
    stage.Change([] { desk::DeskPlatform(desk::TheDesk()).RecordInput(desk::InputEvent::LeftUp, 0); });
    stage.Pass(50);
    const testing_gif::Playback playback = stage.End();
    ASSERT_EQ(playback.frames.size(), 3u);
    auto at = [&](size_t frame, int32_t x, int32_t y) {
        return playback.frames[frame].picture[size_t(y - Area.top) * 160 + size_t(x - Area.left)];
    };
    // Six pixels left of the hot spot lies the ring, which only a pressed button shows.
    EXPECT_EQ(at(0, 94, 70), 0x008000u);
    EXPECT_NE(at(1, 94, 70), 0x008000u);
    EXPECT_EQ(at(2, 94, 70), 0x008000u);
}

TEST(Replay, FramesAreTimedByTheDesksClock) {
    const uint32_t hold = desk::ReplayRecorder::EndHoldCs;
    const struct {
        const char* what;
        int speed;
        std::vector<uint64_t> changesAt;  // desk ms from the start
        uint64_t endAt;
        std::vector<uint32_t> delays;  // of the frames, in hundredths of a second
    } cases[] = {
        {"as they came", 1, {100, 350, 380}, 500, {10, 25, 3, hold}},
        {"five still seconds play in one", 1, {100, 5100, 5130}, 5200, {10, 100, 3, hold}},
        {"four times as fast", 4, {400, 1200, 8400}, 8600, {10, 20, 100, hold}},
        {"changes 10 ms apart: the middle one is never shown", 1, {100, 110, 120, 300}, 400, {10, 2, 18, hold}},
        {"too quick at the end: held the shortest a frame shows", 4, {400, 8400, 8440}, 8600, {10, 100, 2, hold}},
        {"nothing happens", 1, {}, 3000, {hold}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(32, c.speed);
        uint64_t now = 0;
        int32_t x = 30;
        for (uint64_t at : c.changesAt) {
            stage.Pass(uint32_t(at - now));
            now = at;
            x += 15;
            stage.Change([&] { stage.block.MoveTo(x, 40); });
        }
        stage.Pass(uint32_t(c.endAt - now));
        const testing_gif::Playback playback = stage.End();
        std::vector<uint32_t> delays;
        for (const testing_gif::Shown& frame : playback.frames) delays.push_back(frame.delayCs);
        EXPECT_EQ(delays, c.delays);
    }
}

// A window of more colours than a GIF palette holds: a row of 200 reds, and under it the
// same reds with a touch of blue. Past the 255th, each shows as the nearest one kept.
class ManyColoursWindow final : public desk::WindowOwner {
public:
    static uint32_t ColourOf(int32_t x, int32_t y) { return uint32_t(x) << 16 | uint32_t(y); }
    // The client area, where the colours are, begins at the screen's corner.
    static constexpr int32_t Left = -desk::FrameWidth, Top = -desk::FrameWidth - desk::CaptionHeight;
    void Paint(uint32_t* canvas, int32_t width, int32_t height, bool, std::vector<RECT>& changed) override {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) canvas[y * width + x] = ColourOf(x + Left, y + Top);
        changed.push_back(RECT{0, 0, width, height});
    }
    void MouseButton(int32_t, int32_t, bool) override {}
    void Key(uint16_t, bool) override {}
    void Advance(uint32_t) override {}
};

TEST(Replay, MoreColoursThanAPaletteHoldsComeOutNearest) {
    desk::ScreenConfig screen;
    screen.width = 240, screen.height = 40;
    desk::TheDesk().Reset(screen);
    ManyColoursWindow colours;
    const RECT area{0, 0, 200, 2};
    desk::TheDesk().OpenWindow(
        "colours", RECT{ManyColoursWindow::Left, ManyColoursWindow::Top, 200 + desk::FrameWidth, 2 + desk::FrameWidth},
        &colours);
    desk::DeskPlatform(desk::TheDesk()).PlaceCursor({230, 30});
    desk::ReplayRecorder recorder;
    recorder.Start(area, 1);
    const std::string path = ::testing::TempDir() + "colours_test-" + std::to_string(getpid()) + ".gif";
    ASSERT_EQ(recorder.EndGame(path), "");
    testing_gif::Playback playback;
    ASSERT_EQ(testing_gif::PlayGif(path, playback), "");
    std::remove(path.c_str());
    EXPECT_EQ(playback.paletteSize, 256);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            const uint32_t shown = playback.frames[0].picture[size_t(y) * 200 + size_t(x)];
            const bool kept = y * 200 + x < 255;  // the first 255 colours seen
            EXPECT_EQ(shown, kept ? ManyColoursWindow::ColourOf(x, y) : ManyColoursWindow::ColourOf(x, 0))
                << x << ", " << y;
        }
}

TEST(Replay, AFileThatCannotBeWrittenSaysWhy) {
    Stage stage(32);
    EXPECT_NE(stage.recorder.EndGame("/proc/no/such.gif").find("cannot write /proc/no/such.gif"), std::string::npos);
}

}  // namespace
