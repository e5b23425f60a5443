#pragma once
// The plain mode's transparency: a window region without the key-coloured pixels.
#include <windows.h>

namespace brightmoth {

// Gives `window` the picture's rectangle less every run of pixels of the key
// colour. Leaves the window as it is when the pixels cannot be had.
void build_key_region(HWND window);

} // namespace brightmoth
