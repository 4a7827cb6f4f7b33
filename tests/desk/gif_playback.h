#pragma once
// Plays a GIF back the way a viewer does, for tests and for looking at replays: every
// frame drawn over the ones before, with its delay. Written over the library's reader,
// apart from the desk's writer, so that the two check each other.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_gif {

struct Shown {
    std::vector<uint32_t> picture;  // the whole image after this frame, 0xRRGGBB (if kept)
    uint32_t delayCs;
    int32_t x, y, width, height;  // the frame's own rectangle
};

struct Playback {
    int32_t width = 0, height = 0;
    int paletteSize = 0;
    bool loops = false;  // the application block that asks to loop for ever
    std::vector<Shown> frames;
};

// Empty, or why the file could not be read. Only the frames `keep` names keep their
// pictures (a long replay's would fill the memory); by default every one.
std::string PlayGif(const std::string& path, Playback& playback,
                    const std::function<bool(size_t frame)>& keep = nullptr);

}  // namespace testing_gif
