#pragma once
// Horizontal runs of key-coloured pixels, from which the plain mode cuts the
// transparent parts out of its window region.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brightmoth {

// Pixels x0 to x1 - 1 of row y (0 = the picture's top row).
struct KeyRun {
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y = 0;
    bool operator==(const KeyRun&) const = default;
};

// The most runs of the key colour with which a picture is still shown with
// its transparency; with more it is shown whole. Under Wine the window's shape
// goes to the X server in one request of at most 32,765 rectangles, and a
// larger one ends the process. Cutting n runs out of the picture leaves at
// most 3n + 1 rectangles (a row with one run in its middle keeps two, a row
// between two such rows one more), so up to 10,921 runs always fit; the limit
// keeps a margin below that.
inline constexpr std::size_t most_key_runs = 8000;

// `pixels`: `height` rows of `width` pixels of 4 bytes (blue, green, red,
// unused), the picture's bottom row first. A pixel matches when its colour,
// read as 0xRRGGBB, equals `key_colour`. Runs come in the order of the buffer.
// A buffer too small for the size given yields no runs.
std::vector<KeyRun> find_key_runs(std::span<const std::byte> pixels, std::int32_t width,
                                  std::int32_t height, std::int32_t key_colour);

} // namespace brightmoth
