#include "games/desk/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desk {

namespace {

// The palette's size as GIF stores it: a power of two, at least 2.
int PaletteBits(size_t colours) {
    int bits = 1;
    while ((size_t(1) << bits) < colours) ++bits;
    return bits;
}

std::string Failed(GifFileType* gif, const std::string& path) {
    int error = gif->Error;
    EGifCloseFile(gif, &error);
    return "cannot write " + path + ": " + GifErrorString(error);
}

}  // namespace

std::string WriteGif(const GifAnimation& animation, const std::string& path) {
    if (animation.palette.empty() || animation.palette.size() > 256) return "cannot write " + path + ": no palette";
    // Opened here rather than by the library, so that the file gets the usual permissions.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (file < 0) return "cannot write " + path + ": " + std::strerror(errno);
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(file, &error);
    if (!gif) {
        close(file);
        return "cannot write " + path + ": " + GifErrorString(error);
    }
    EGifSetGifVersion(gif, true);

    // 1. The picture's size and its one palette.
    const int bits = PaletteBits(animation.palette.size());
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return Failed(gif, path);
    for (int i = 0; i < map->ColorCount; ++i) {
        const uint32_t c = size_t(i) < animation.palette.size() ? animation.palette[size_t(i)] : 0;
        map->Colors[i] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    const bool described = EGifPutScreenDesc(gif, animation.width, animation.height, bits, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!described) return Failed(gif, path);

    // 2. Play in a loop: the application block every viewer knows, with 0 for for ever.
    static const GifByteType application[] = "NETSCAPE2.0";
    static const GifByteType loopForEver[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, 11, application) != GIF_OK || EGifPutExtensionBlock(gif, 3, loopForEver) != GIF_OK ||
        EGifPutExtensionTrailer(gif) != GIF_OK)
        return Failed(gif, path);

    // 3. Every frame: how long it shows and what stays below it, then its rectangle.
    for (const GifFrame& frame : animation.frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = int(frame.delayCs);
        control.TransparentColor = frame.transparent ? GifTransparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
            EGifPutImageDesc(gif, frame.x, frame.y, frame.width, frame.height, false, nullptr) != GIF_OK)
            return Failed(gif, path);
        for (int32_t y = 0; y < frame.height; ++y) {
            const uint8_t* row = animation.pixels.data() + frame.offset + size_t(y) * size_t(frame.width);
            if (EGifPutLine(gif, const_cast<GifPixelType*>(row), frame.width) != GIF_OK) return Failed(gif, path);
        }
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) return "cannot write " + path + ": " + GifErrorString(error);
    return "";
}

}  // namespace desk
