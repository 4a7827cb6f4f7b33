// Quorvin-strong: Quorvin with the strong Klondike engine choosing its moves.
#include "solitaire/quorvin_strong.h"
#include "platform_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    return framework::RunPlayer(solitaire::QuorvinStrongProfile(), arguments);
}
