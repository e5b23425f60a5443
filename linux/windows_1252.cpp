/*
 * Lowers Windows-1252 text byte by byte with a fixed mapping that does not depend on the locale.
 * The text overload runs the byte overload over a copy, so length and embedded zero bytes are
 * kept.
 */
#include "linux/windows_1252.h"

#include <algorithm>

namespace varnwick::linux_cli {

char windows_1252_lower(char c) {
    // Where char is signed, 0xC9 would be negative and miss the range below; as unsigned it
    // becomes 0xE9.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return static_cast<char>(u + 0x20); // Latin letters; 0xD7 is the sign ×
    }
    switch (u) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<char>(u + 0x10);
    case 0x9F: // Ÿ
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

std::string windows_1252_lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return windows_1252_lower(c); });
    return lower;
}

} // namespace varnwick::linux_cli
