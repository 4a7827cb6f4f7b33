#include "tests/desk/gif_playback.h"

#include <gif_lib.h>

#include <cstdio>
#include <cstring>

namespace testing_gif {

std::string PlayGif(const std::string& path, Playback& playback, const std::function<bool(size_t frame)>& keep) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return "cannot open " + path + ": " + GifErrorString(error);
    if (DGifSlurp(gif) != GIF_OK) {
        const std::string why = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return "cannot read " + path + ": " + why;
    }
    playback = Playback();
    playback.width = gif->SWidth, playback.height = gif->SHeight;
    const ColorMapObject* global = gif->SColorMap;
    playback.paletteSize = global ? global->ColorCount : 0;
    std::vector<uint32_t> canvas(size_t(gif->SWidth) * size_t(gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                playback.loops = true;
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : global;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
                if (index == control.TransparentColor || !map || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                canvas[size_t(d.Top + y) * size_t(gif->SWidth) + size_t(d.Left + x)] =
                    uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
            }
        const bool kept = !keep || keep(size_t(i));
        playback.frames.push_back(Shown{kept ? canvas : std::vector<uint32_t>(), uint32_t(control.DelayTime), d.Left,
                                        d.Top, d.Width, d.Height});
    }
    DGifCloseFile(gif, &error);
    return "";
}

}  // namespace testing_gif
