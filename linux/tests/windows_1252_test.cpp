#include "linux/windows_1252.h"

#include <gtest/gtest.h>

namespace varnwick::linux_cli {
namespace {

// What the platform's ANSI lowering gives on the Windows-1252 code page: ASCII
// capitals, the capitals of 0xC0 to 0xDE but the sign ×, and the four capitals
// of 0x80 to 0x9F (Š, Œ, Ž, Ÿ). Every other byte stays.
unsigned char expected_lower(unsigned u) {
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return static_cast<unsigned char>(u + 0x20);
    }
    switch (u) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return static_cast<unsigned char>(u);
    }
}

TEST(Windows1252Lower, EveryByte) {
    for (unsigned u = 0; u < 256; ++u) {
        EXPECT_EQ(static_cast<unsigned char>(windows_1252_lower(static_cast<char>(u))),
                  expected_lower(u))
            << "byte " << u;
    }
}

TEST(Windows1252Lower, Texts) {
    EXPECT_EQ(windows_1252_lower("CITY \xC9T\xC9 \x8A\xD7\xDF"), "city \xE9t\xE9 \x9A\xD7\xDF");
    EXPECT_EQ(windows_1252_lower(std::string("A\0B", 3)), std::string("a\0b", 3));
}

} // namespace
} // namespace varnwick::linux_cli
