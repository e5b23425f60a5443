#pragma once
// The key colour's pixels in the picture, and the plain mode's transparency: a
// window region without them.
#include "splash/key_runs.h"
#include "win32/handles_win.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brightmoth {

// The runs of `key_rgb` (0xRRGGBB) in the picture of the running splash; none
// when its pixels cannot be had.
std::optional<std::vector<KeyRun>> find_picture_key_runs(std::int32_t key_rgb);

// Gives `window` the picture's rectangle less `runs`. Leaves the window as it
// is when the region cannot be made.
void build_key_region(HWND window, std::span<const KeyRun> runs);

} // namespace brightmoth
