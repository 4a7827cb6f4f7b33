#include "mines/lusmoor_strong.h"

#include "mines/engine/strong_choice.h"
#include "mines/lusmoor.h"
#include "mines/turn.h"

namespace mines {

using namespace framework;

namespace {

// The mines of the three standard fields; any other size is a custom field, whose
// count the engine does without (it then proves less near the end).
int32_t MinesOfField(int32_t rows, int32_t cols) {
    if (rows == 9 && cols == 9) return 10;
    if (rows == 16 && cols == 16) return 40;
    if (rows == 16 && cols == 30) return 99;
    return -1;
}

ChooseResult StrongCellChoice(MineGrid& grid, const WindowRect&, const RunSettings&) {
    // A field with every cell covered is a new game to the engine.
    const StrongChoice choice = ChooseStrongCell(StrongMines, grid, MinesOfField(grid.rows, grid.cols), false);
    return ChooseResult{choice.finished, choice.row, choice.col};
}

TurnVerdict StrongTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                       CursorGlide& glide) {
    return MinesTurnWith(game, frame, settings, glide, StrongCellChoice);
}

void StartUp() {
    LusmoorProfile().startUp();
    ResetStrongEngine(StrongMines);
}

}  // namespace

const PlayerProfile& LusmoorStrongProfile() {
    static const PlayerProfile strong = [] {
        PlayerProfile profile = LusmoorProfile();
        profile.startUp = StartUp;
        profile.turn = StrongTurn;
        return profile;
    }();
    return strong;
}

}  // namespace mines
