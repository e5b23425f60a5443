#pragma once
// A window region with runs of pixels cut out of a rectangle.
#include "splash/key_runs.h"
#include "win32/handles_win.h"

#include <cstdint>
#include <span>

namespace brightmoth {

// The rectangle (0, 0) to (`width`, `height`) without the pixels of `runs`, or
// null when the platform cannot make it. The caller owns the region.
HRGN region_without_runs(std::int32_t width, std::int32_t height, std::span<const KeyRun> runs);

} // namespace brightmoth
