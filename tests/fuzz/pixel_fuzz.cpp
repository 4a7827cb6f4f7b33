// PixelAt over any frame, at any depth, at any point: it reads only inside the buffer
// (AddressSanitizer watches), answers a colour with the top byte clear, and Quorvin's
// normalisation always has the low three bits of every channel set.
#include <vector>

#include "framework/screen_frame.h"
#include "fuzz_input.h"

using namespace framework;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int32_t depths[] = {8, 15, 16, 24, 32};
    const uint8_t pick = in.Byte();
    // Mostly a real depth; now and then any number at all.
    const int32_t depth = pick < 240 ? depths[pick % 5] : int32_t(in.Take<int8_t>());
    const int32_t bytesPerPixel = depth > 0 ? (depth + 7) / 8 : 0;
    const int32_t width = in.InRange(0, 64);
    const int32_t height = in.InRange(0, 64);
    const int32_t pitch = width * bytesPerPixel + in.InRange(0, 13);
    std::vector<uint8_t> bytes(size_t(pitch) * size_t(height));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = in.Byte();
    // A buffer of exactly the frame's size, so that any read past it is caught.
    std::vector<uint8_t> exact(bytes);
    ScreenFrame raw = FrameOverBuffer(exact.data(), width, height, pitch, depth, ColourNormalisation::Raw);
    ScreenFrame quorvin = FrameOverBuffer(exact.data(), width, height, pitch, depth, ColourNormalisation::LowBitsSet);
    for (int i = 0; i < 256; ++i) {
        raw.palette[i] = quorvin.palette[i] = PaletteColour{uint8_t(i * 7), uint8_t(i * 13), uint8_t(i * 29), 0};
    }
    while (in.Remaining() > 0) {
        // Points near the surface, and far outside it (any 32-bit value).
        const bool far = in.Bit();
        const int32_t x = far ? in.Take<int32_t>() : in.InRange(-3, 67);
        const int32_t y = far ? in.Take<int32_t>() : in.InRange(-3, 67);
        const PixelColour a = PixelAt(raw, x, y);
        const PixelColour b = PixelAt(quorvin, x, y);
        FUZZ_CHECK((a >> 24) == 0);
        FUZZ_CHECK((b & 0x070707) == 0x070707 && (b >> 24) == 0);
        FUZZ_CHECK(b == ((a & 0xf8f8f8) | 0x070707));
    }
    return 0;
}
