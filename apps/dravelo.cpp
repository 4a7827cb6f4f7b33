// Dravelo: plays checkers in the window "Internet Checkers".
#include "checkers/dravelo.h"
#include "platform_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    return framework::RunPlayer(checkers::DraveloProfile(), arguments);
}
