/*
 * Checks lower_ansi_text against wide literals converted at run time, so the accented letters take
 * the bytes that the system code page gives them.
 */
#include "app/ansi_lower_win.h"

#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace varnwick::win {
namespace {

// The bytes of a text in the system code page, which must hold its letters.
std::string ansi(std::wstring_view text) {
    // Two bytes for each wide character leave room for a double-byte code page; the resize below
    // cuts the unused tail.
    std::string bytes(text.size() * 2, '\0');
    BOOL lossy = FALSE;
    const int written =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, &lossy);
    EXPECT_FALSE(lossy) << "the code page lacks a letter of the test";
    bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return bytes;
}

TEST(AnsiLower, LowersEveryLetterOfTheCodePageAndKeepsTheLength) {
    // The digit and the braces must come back unchanged.
    const std::string capitals = ansi(L"\u00C4RGER CAF\u00C9 \u00D6L 1{x}");
    const std::string lowered = lower_ansi_text(capitals);
    EXPECT_EQ(lowered, ansi(L"\u00E4rger caf\u00E9 \u00F6l 1{x}"));
    EXPECT_EQ(lower_ansi_text(""), "");
}

} // namespace
} // namespace varnwick::win
