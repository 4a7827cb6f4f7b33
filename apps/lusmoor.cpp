// Lusmoor: plays the mine-finding game in the window "Minesweeper".
#include "mines/lusmoor.h"
#include "platform_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    return framework::RunPlayer(mines::LusmoorProfile(), arguments);
}
