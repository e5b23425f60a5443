/*
 * Checks the conversion between UTF-8 and code page 1252 in both directions, along with the test
 * for well-formed UTF-8. Fixed tables cover best fits and ill-formed input, where several names
 * may end as the same bytes. A round trip then covers the direction that must lose nothing,
 * starting from each single byte.
 */
#include "custom/code_page_1252.h"

#include <gtest/gtest.h>

#include <string>

namespace varnwick {
namespace {

// The bytes FindFirstFileA gave under Wine 8 for files of these UTF-8 names.
TEST(Utf8To1252AsWine, GivesWhatWineListsForANamesBytes) {
    // Some literals are split because a hex escape takes in every hex digit that follows:
    // "\x93dash" would read the d and a as part of the number.
    const struct {
        std::string utf8, listed;
    } cases[] = {
        {"Rock_Wall01.dds", "Rock_Wall01.dds"},
        {"Caf\xC3\xA9.dds", "Caf\xE9.dds"},
        {"na\xC3\xAFve\xE2\x80\x93"
         "dash",
         "na\xEFve\x96"
         "dash"},
        {"\xC5\x92\xC5\xA0\xE2\x82\xAC", "\x8C\x8A\x80"}, // Œ Š €
        {"\xCE\xA9mega", "Omega"},                        // best fit
        {"\xCE\xA3mega", "Smega"},
        {"\xC4\x81macron", "amacron"},
        {"\xC4\x90", "\xD0"},                 // Đ to Ð
        {"\xC7\x85", "?"},                    // no best fit
        {"smile\xF0\x9F\x98\x80", "smile??"}, // two UTF-16 units
        {"\xE9t\xE9", "?t?"},                 // no UTF-8
        {"a\xE2\x82"
         "b",
         "a?b"}, // cut short
        {"b\xC0\x80"
         "b",
         "b??b"}, // overlong
        {"c\xED\xA0\x80"
         "c",
         "c??c"}, // surrogate
        {"d\xF4\x90\x80\x80"
         "d",
         "d???d"},           // past U+10FFFF
        {"e\xE2\x82", "e?"}, // cut by the end
        {"f\xF0\x9F\x98"
         "g",
         "f?g"},
        {"j\xE0\x80\x80j", "j??j"},
        {"k\xF8\x88\x80\x80\x80k", "k?????k"},
        {"o\xC2\x80o", "o?o"}, // U+0080 is not in 1252
        {"p\xC2\xA0p", "p\xA0p"},
        {"\xC2\x81\xC2\x8D\xC2\x9D", "\x81\x8D\x9D"}, // undefined in 1252: themselves
        {"n\xEF\xBB\xBFn", "n?n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_to_1252_as_wine(c.utf8), c.listed) << c.utf8;
    }
}

TEST(CodePage1252ToUtf8, EveryByteGoesBackToTheCharacterItCameFrom) {
    // The counter is wider than a byte, since an unsigned char would wrap from 255 to 0 and never
    // end the loop.
    for (unsigned u = 0; u < 256; ++u) {
        // Count and character build a one-byte string even for 0, where a C string would come out
        // empty.
        const std::string byte(1, static_cast<char>(u));
        const std::string utf8 = code_page_1252_to_utf8(byte);
        EXPECT_TRUE(is_utf8(utf8)) << u;
        EXPECT_EQ(utf8_to_1252_as_wine(utf8), byte) << u;
    }
    // Fixed bytes catch an error that both directions share, which the round trip would cancel
    // out.
    EXPECT_EQ(code_page_1252_to_utf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(IsUtf8, OnlyWellFormedText) {
    // Several rows sit on a limit: F4 8F BF BF is U+10FFFF and passes, F4 90 80 80 would be
    // U+110000 and fails. E0 9F BF would give U+07FF, which fits in two bytes, so it is overlong.
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"Caf\xC3\xA9", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"Caf\xE9", false},
        {"\xC3", false},
        {"\xE2\x82", false},
        {"\xC0\x80", false},
        {"\xE0\x9F\xBF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"\xC3\xA9\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_utf8(c.bytes), c.utf8) << c.bytes;
    }
}

} // namespace
} // namespace varnwick
