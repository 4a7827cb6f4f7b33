#pragma once
// Replays of the games on the desk as animated GIFs. The recorder looks at an area of
// the screen and at the cursor at every desk sleep and screen lock, keeps a frame of
// what changed, timed by the desk's clock, and writes each game to a file of its own as
// it ends; the next game's replay begins with the next change.
//
// Frames are the changed rectangle only, in one palette built from what the screen
// shows, with unchanged pixels transparent: a replay is small because most of a game's
// screen stands still.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "desk.h"
#include "games/desk/gif_writer.h"

namespace desk {

class ReplayRecorder {
public:
    // Begins to record `area` of the desk's screen (clipped to it), the first game from
    // what shows now; the replays play `speed` times as fast as the desk's clock ran.
    void Start(RECT area, int speed);
    // Looks at the cursor and at the screen where the game painted since the last look
    // (`painted`, screen coordinates); now and then at the whole area, for what else may
    // have changed it (a window closed or moved). Called at every desk sleep and lock.
    void Look(RECT painted);
    // The game that ended is on the screen: its last frame, held a while, and the file.
    // Empty, or why the file could not be written.
    std::string EndGame(const std::string& path);

    bool Recording() const { return recording_; }
    const GifAnimation& Animation() const { return gif_; }

    // A frame shows at least this long: viewers show shorter ones slower, not faster.
    static constexpr uint32_t MinFrameCs = 2;
    // A stretch in which nothing changes plays in at most this long.
    static constexpr uint32_t MaxStillMs = 1000;
    // The last frame of a game stays this long before the replay starts again.
    static constexpr uint32_t EndHoldCs = 200;
    // How often, in desk time, a look takes in the whole area.
    static constexpr uint64_t WholeLookMs = 200;

private:
    void BeginGame(uint64_t atMs);
    RECT ScreenChanges(RECT region);
    RECT CursorChanges();
    void Advance(uint64_t atMs);
    uint32_t CsAt(uint64_t atMs) const;
    void AddFrame(uint32_t atCs);
    uint8_t IndexOf(uint32_t colour);
    uint8_t ShownIndex(int32_t x, int32_t y, const RECT& cursor);

    RECT area_{};
    int32_t width_ = 0, height_ = 0, bytesPerPixel_ = 4;
    double speed_ = 1;
    std::vector<uint8_t> screen_;   // the area's screen bytes as last looked at
    std::vector<uint8_t> colours_;  // the same as palette indices
    std::vector<uint8_t> shown_;    // what the replay shows now, as palette indices
    std::vector<uint8_t> scratch_;  // a frame's indices before they are compared
    POINT cursor_{};
    bool down_ = false;
    size_t inputsSeen_ = 0;
    GifAnimation gif_;
    std::unordered_map<uint32_t, uint8_t> indexOf_;
    uint32_t lastColour_ = 0;  // the latest colour looked up, and its index: colours come in runs
    uint8_t lastIndex_ = 0;
    bool recording_ = false;
    RECT pending_{};           // changed since the last frame, in area coordinates
    uint64_t lastLookMs_ = 0;  // what a look finds came about by the look before it
    uint64_t lastChangeMs_ = 0;
    uint64_t lastWholeLookMs_ = 0;
    double playedMs_ = 0;   // the replay's own clock at the latest change
    uint32_t frameCs_ = 0;  // when the latest frame begins, on the replay's clock
};

}  // namespace desk
