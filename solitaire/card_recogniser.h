#pragma once
// Names one card from a handful of pixels at its top-left corner.

#include <cstdint>

#include "framework/screen_frame.h"

namespace solitaire {

// Colours a card face shows, after Quorvin's colour normalisation.
inline constexpr framework::PixelColour FaceWhite = 0xffffff;
inline constexpr framework::PixelColour InkBlack = 0x070707;
inline constexpr framework::PixelColour InkRed = 0xff0707;

// The CardCode (suit * 13 + rank) of the card whose anchor is (x, y), or -1 when the
// rank sign's colour sample is neither black nor red (a card back, bare felt). The
// rank comes from a fixed decision tree over the corner's pixels, the colour from one
// pixel of the rank sign, the suit from one more pixel chosen by the rank: at most five
// reads, no state, the same answer on every call over the same frame.
int32_t RecogniseCard(const framework::ScreenFrame& frame, int32_t x, int32_t y);

// The same with the frame's depth fixed when it is compiled (framework::PixelAtDepth):
// 8, 15, 16, 24 or 32, or 0 for any.
template <int32_t Depth>
int32_t RecogniseCardAtDepth(const framework::ScreenFrame& frame, int32_t x, int32_t y);

}  // namespace solitaire
