#include "solitaire/card_recogniser.h"

namespace solitaire {

namespace {

struct Probe {
    int8_t dx;
    int8_t dy;
};

// The suit probe of each rank for a black card; a red card's lies one pixel further
// right for ranks 3 to 12.
constexpr Probe SuitProbe[13] = {{8, 18}, {33, 9}, {33, 9}, {22, 9},  {22, 9},  {22, 9}, {22, 9},
                                 {22, 9}, {22, 9}, {22, 9}, {49, 12}, {49, 12}, {21, 12}};

}  // namespace

template <int32_t Depth>
int32_t RecogniseCardAtDepth(const framework::ScreenFrame& frame, int32_t x, int32_t y) {
    auto at = [&](int32_t dx, int32_t dy) { return framework::PixelAtDepth<Depth>(frame, x + dx, y + dy); };
    auto white = [&](int32_t dx, int32_t dy) { return at(dx, dy) == FaceWhite; };

    int32_t rank;
    Probe sample;
    if (white(3, 6)) {
        if (!white(3, 11)) {
            sample = {3, 11};
            rank = !white(3, 4) ? 1 : white(5, 3) ? 0 : 10;
        } else if (white(3, 4)) {
            sample = {5, 5};
            rank = 3;
        } else {
            sample = {3, 4};
            rank = white(3, 12) ? 6 : 2;
        }
    } else {
        sample = {3, 6};
        if (white(3, 3)) {
            rank = white(3, 4) ? 5 : white(5, 8) ? 8 : 7;
        } else if (white(4, 7)) {
            rank = white(2, 3) ? 11 : 9;
        } else {
            rank = white(8, 9) ? 12 : 4;
        }
    }

    const framework::PixelColour colour = at(sample.dx, sample.dy);
    if (colour != InkBlack && colour != InkRed) return -1;
    const int32_t d = colour == InkBlack || rank < 3 ? 0 : 1;
    const bool suitWhite = white(SuitProbe[rank].dx + d, SuitProbe[rank].dy);
    if (colour == InkBlack) return suitWhite ? 39 + rank : rank;
    return suitWhite ? 13 + rank : 26 + rank;
}

template int32_t RecogniseCardAtDepth<0>(const framework::ScreenFrame&, int32_t, int32_t);
template int32_t RecogniseCardAtDepth<8>(const framework::ScreenFrame&, int32_t, int32_t);
template int32_t RecogniseCardAtDepth<15>(const framework::ScreenFrame&, int32_t, int32_t);
template int32_t RecogniseCardAtDepth<16>(const framework::ScreenFrame&, int32_t, int32_t);
template int32_t RecogniseCardAtDepth<24>(const framework::ScreenFrame&, int32_t, int32_t);
template int32_t RecogniseCardAtDepth<32>(const framework::ScreenFrame&, int32_t, int32_t);

int32_t RecogniseCard(const framework::ScreenFrame& frame, int32_t x, int32_t y) {
    return RecogniseCardAtDepth<0>(frame, x, y);
}

}  // namespace solitaire
