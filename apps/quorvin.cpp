// Quorvin: plays Klondike, three cards per draw, in the window "Solitaire".
#include "solitaire/quorvin.h"
#include "platform_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    return framework::RunPlayer(solitaire::QuorvinProfile(), arguments);
}
