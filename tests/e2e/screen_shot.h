#pragma once
// What the screen shows in a rectangle, read once: the pixels of the
// program's windows as they were drawn, for looks that no message tells.
#include "tests/e2e/window.h"

#include <cstdint>
#include <vector>

namespace varnwick::e2e {

class ScreenShot {
public:
    explicit ScreenShot(Rect area);

    // The pixel at (x, y) of the screen, inside the area, as 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
    // The pixels of `part`, a rectangle inside the area, row by row.
    std::vector<std::uint32_t> pixels(Rect part) const;

private:
    Rect area_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace varnwick::e2e
