/*
 * Builds a complete BMP file in a string: the headers field by field, then the pixel rows.
 */
#include "splash/tests/bmp_file.h"

namespace brightmoth::testing {

namespace {

// Writes the lowest byte first whatever the host's byte order, and drops bits above the given
// count of bytes.
void put_le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::string bmp_bytes(int width, int height,
                      const std::function<std::uint32_t(int x, int y)>& colour_at) {
    // Rounds up to a multiple of 4: a width of 3 needs 9 bytes and takes 12.
    const auto row_size = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
    const std::uint32_t pixel_bytes = row_size * static_cast<std::uint32_t>(height);
    std::string out;
    // File header, then the 40-byte information header.
    out += "BM";
    put_le(out, 14 + 40 + pixel_bytes, 4);
    put_le(out, 0, 4);
    put_le(out, 14 + 40, 4);
    put_le(out, 40, 4);
    put_le(out, static_cast<std::uint32_t>(width), 4);
    // A positive height declares the rows bottom-up, which the loop below must match.
    put_le(out, static_cast<std::uint32_t>(height), 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, pixel_bytes, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    // Rows bottom first, each pixel blue, green, red, each row padded to 4 bytes.
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t row_start = out.size();
        for (int x = 0; x < width; ++x) {
            put_le(out, colour_at(x, y), 3);
        }
        // Pads to exactly row_size, which keeps the sizes in the headers true.
        out.resize(row_start + row_size, '\0');
    }
    return out;
}

} // namespace brightmoth::testing
