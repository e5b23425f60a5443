// Stands in for the game's DX2Main.exe in the Linux program's running-game
// check: a Windows program that runs until its standard input closes, so that
// a test holds it running for exactly as long as it needs.
#include "win32/handles_win.h"

int main() {
    char block[64];
    DWORD got = 0;
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(in, block, sizeof block, &got, nullptr) && got > 0) {
    }
    return 0;
}
