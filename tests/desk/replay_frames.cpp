// Tells what a replay holds and turns some of its frames into PNG pictures, to look at:
//   replay_frames FILE.gif [OUT-PREFIX [EVERY]]
//   replay_frames FILE.gif --list
// prints the size, the palette, the frame count and the playing time; with a prefix,
// writes every EVERY-th frame as PREFIX-NNNNN.png; --list prints every
// frame's delay and rectangle.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "games/desk/png_writer.h"
#include "tests/desk/gif_playback.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4 || std::string(argv[1]) == "--help") {
        std::printf("usage: replay_frames FILE.gif [OUT-PREFIX [EVERY] | --list]\n");
        return argc < 2 || argc > 4 ? 2 : 0;
    }
    const bool pictures = argc >= 3 && std::string(argv[2]) != "--list";
    const size_t every = argc == 4 ? size_t(std::max(1, std::atoi(argv[3]))) : 1;
    testing_gif::Playback playback;
    const std::string error =
        testing_gif::PlayGif(argv[1], playback, [&](size_t i) { return pictures && i % every == 0; });
    if (!error.empty()) {
        std::fprintf(stderr, "replay_frames: %s\n", error.c_str());
        return 1;
    }
    uint64_t totalCs = 0;
    for (const testing_gif::Shown& frame : playback.frames) totalCs += frame.delayCs;
    std::printf("%s: %dx%d, %d colours, %zu frames, %.1f s%s\n", argv[1], playback.width, playback.height,
                playback.paletteSize, playback.frames.size(), double(totalCs) / 100, playback.loops ? ", loops" : "");
    if (argc < 3) return 0;
    if (std::string(argv[2]) == "--list") {
        for (size_t i = 0; i < playback.frames.size(); ++i) {
            const testing_gif::Shown& f = playback.frames[i];
            std::printf("%5zu %5u cs  %dx%d at (%d, %d)\n", i, f.delayCs, f.width, f.height, f.x, f.y);
        }
        return 0;
    }
    for (size_t i = 0; i < playback.frames.size(); ++i) {
        if (playback.frames[i].picture.empty()) continue;
        char name[32];
        std::snprintf(name, sizeof name, "-%05zu.png", i);
        const std::string saved =
            desk::SavePng(playback.frames[i].picture, playback.width, playback.height, std::string(argv[2]) + name);
        if (!saved.empty()) {
            std::fprintf(stderr, "replay_frames: %s\n", saved.c_str());
            return 1;
        }
    }
    return 0;
}
