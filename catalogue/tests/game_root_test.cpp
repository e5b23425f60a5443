/*
 * Runs setting_text over a table of raw byte strings and expects what stands before the first NUL,
 * or the whole text when there is none.
 */
#include "catalogue/game_root.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

using namespace std::string_literals;

TEST(SettingText, IsTheValueUpToItsFirstNul) {
    const struct {
        // The s suffix on the cases keeps NULs inside the string.
        std::string bytes;
        std::string text;
    } cases[] = {
        {"C:\\Games\\DXIW\0"s, "C:\\Games\\DXIW"},
        {"C:\\Games\\DXIW\\\0"s, "C:\\Games\\DXIW\\"}, // a trailing backslash stays
        {" D:\\IW \0"s, " D:\\IW "},                   // nothing trimmed
        {"D:\\IW"s, "D:\\IW"},                         // stored without its NUL
        {"D:\\IW\0junk\0"s, "D:\\IW"},
        {"\0D:\\IW"s, ""},
        {""s, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setting_text(c.bytes), c.text);
    }
}

} // namespace
} // namespace varnwick
