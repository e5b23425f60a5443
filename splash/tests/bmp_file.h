#pragma once
// Small uncompressed 24-bit BMP files made on the spot for the splash tests.
#include <cstdint>
#include <functional>
#include <string>

namespace brightmoth::testing {

// The bytes of a `width` x `height` picture whose pixel (x, y), y = 0 at the
// top, has the colour colour_at(x, y) written 0xRRGGBB.
std::string bmp_bytes(int width, int height,
                      const std::function<std::uint32_t(int x, int y)>& colour_at);

} // namespace brightmoth::testing
