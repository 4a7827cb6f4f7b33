// Quorvin: plays Klondike, three cards per draw, in the window "Solitaire".
#include "platform_api.h"
#include "solitaire/quorvin.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) { return RunPlayer(QuorvinProfile(), arguments); }
