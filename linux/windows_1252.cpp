/*
 * Lowers single bytes by the layout of code page 1252, and rebuilds an argument text piece by
 * piece in that code page.
 */
#include "linux/windows_1252.h"

#include "custom/code_page_1252.h"

#include <algorithm>

namespace varnwick::linux_cli {

char windows_1252_lower(char c) {
    // Where char is signed, 0xC9 would be negative and miss the ranges below.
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

std::string argument_text_in_1252(std::string_view text) {
    std::string converted;
    // Each blank is put back as it was, so runs of blanks and a blank at the end survive. Pieces
    // are judged one by one: one that is not UTF-8 leaves the others' conversion alone.
    while (true) {
        const auto blank = text.find(' ');
        const std::string_view piece = text.substr(0, blank);
        converted += is_utf8(piece) ? utf8_to_1252_as_wine(piece) : std::string(piece);
        if (blank == std::string_view::npos) {
            return converted;
        }
        converted += ' ';
        text.remove_prefix(blank + 1);
    }
}

} // namespace varnwick::linux_cli
