#include "checkers/board_reader.h"

namespace checkers {

using namespace framework;

namespace {

PixelColour MaskedAt(const WindowRect& game, const ScreenFrame& frame, ScreenPoint point) {
    return PixelAt(frame, game.left + point.x, game.top + point.y) & ColourMask;
}

}  // namespace

IndicatorReading ReadIndicator(const WindowRect& game, const ScreenFrame& frame) {
    switch (MaskedAt(game, frame, IndicatorPoint)) {
    case LightManColour: return IndicatorReading::PlayerLight;
    case RedManColour: return IndicatorReading::PlayerRed;
    default: return IndicatorReading::NoMove;
    }
}

bool ReadSquares(const WindowRect& game, const ScreenFrame& frame, CheckersPosition& position) {
    position.side0Pieces = 0;
    position.side1Pieces = 0;
    position.kings = 0;
    bool settled = true;
    for (int32_t s = 0; s < SquareCount; ++s) {
        const uint32_t bit = SquareBit[s];
        switch (MaskedAt(game, frame, SquarePoint(s))) {
        case LightManColour: position.side0Pieces |= bit; break;
        case LightKingColour:
            position.side0Pieces |= bit;
            position.kings |= bit;
            break;
        case RedManColour: position.side1Pieces |= bit; break;
        case RedKingColour:
            position.side1Pieces |= bit;
            position.kings |= bit;
            break;
        case UnsettledColour: settled = false; break;
        default: break;  // an empty square
        }
    }
    return settled;
}

}  // namespace checkers
