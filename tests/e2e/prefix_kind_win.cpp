// Prints the kind of Wine prefix or Windows it runs in, as a 32-bit program
// sees it: "win64" under WoW64 (a 64-bit system), else "win32". The test
// scripts check with it that a suite runs in the kind it names.
#include "tests/e2e/game_registry.h"

#include <cstdio>

int main() {
    std::puts(varnwick::e2e::in_64_bit_system() ? "win64" : "win32");
    return 0;
}
