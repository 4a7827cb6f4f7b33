// Dravelo-strong: Dravelo with the strong checkers engine choosing its moves.
#include "checkers/dravelo_strong.h"
#include "platform_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    return framework::RunPlayer(checkers::DraveloStrongProfile(), arguments);
}
