/*
 * Walks the pixel buffer once, row by row, and turns each unbroken stretch of key-coloured pixels
 * into one run.
 */
#include "splash/key_runs.h"

namespace brightmoth {

namespace {

std::uint32_t colour_at(std::span<const std::byte> pixels, std::size_t index) {
    const std::byte* p = pixels.data() + index * 4;
    return std::to_integer<std::uint32_t>(p[0]) | std::to_integer<std::uint32_t>(p[1]) << 8 |
           std::to_integer<std::uint32_t>(p[2]) << 16;
}

} // namespace

std::vector<KeyRun> find_key_runs(std::span<const std::byte> pixels, std::int32_t width,
                                  std::int32_t height, std::int32_t key_colour) {
    std::vector<KeyRun> runs;
    // Dividing the size rather than multiplying the dimensions cannot overflow, and the width test
    // before it rules out division by zero.
    if (width <= 0 || height <= 0 ||
        pixels.size() / 4 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height)) {
        return runs;
    }
    // A key of -1 becomes 0xFFFFFFFF, which matches no pixel, since colour_at leaves the top byte
    // 0.
    const auto key = static_cast<std::uint32_t>(key_colour);
    for (std::int32_t row = 0; row < height; ++row) {
        const std::size_t row_start = static_cast<std::size_t>(row) * width;
        // The buffer starts at the bottom: with height 3, row 0 is y = 2.
        const std::int32_t y = height - 1 - row;
        std::int32_t x = 0;
        while (x < width) {
            if (colour_at(pixels, row_start + x) != key) {
                ++x;
                continue;
            }
            const std::int32_t x0 = x;
            while (x < width && colour_at(pixels, row_start + x) == key) {
                ++x;
            }
            runs.push_back({x0, x, y});
        }
    }
    return runs;
}

} // namespace brightmoth
