#pragma once
// The lowering that Windows gives single-byte text in code page 1252, for
// the letters of Latin-1: what the command line's tests lower with.
#include <string>
#include <string_view>

namespace varnwick::testing {

inline std::string latin1_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        const bool capital =
            (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
        if (capital) {
            c = static_cast<char>(byte + 0x20);
        }
    }
    return lower;
}

} // namespace varnwick::testing
