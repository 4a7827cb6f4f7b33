// Lusmoor-strong: Lusmoor with the strong mine engine choosing its cells.
#include "mines/lusmoor_strong.h"
#include "platform_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    return framework::RunPlayer(mines::LusmoorStrongProfile(), arguments);
}
