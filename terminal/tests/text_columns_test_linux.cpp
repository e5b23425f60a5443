#include "terminal/text_columns_linux.h"

#include <gtest/gtest.h>

#include <clocale>

namespace varnwick::terminal {
namespace {

TEST(FitToColumns, CutsAndPadsByColumnsNotBytes) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(fit_to_columns("Rock", 6), L"Rock  ");
    EXPECT_EQ(fit_to_columns("Rock_Wall", 6), L"Rock_\u2026");
    EXPECT_EQ(fit_to_columns("Caf\xC3\xA9", 4), L"Caf\u00E9");
    // The emoji takes two columns: it does not fit before the mark.
    EXPECT_EQ(fit_to_columns("ab\xF0\x9F\x98\x80z", 4), L"ab\u2026 ");
    EXPECT_EQ(fit_to_columns("ab\xF0\x9F\x98\x80", 4), L"ab\U0001F600");
    EXPECT_EQ(fit_to_columns("a\xE9z", 3), L"a?z"); // a byte that is no UTF-8
    EXPECT_EQ(fit_to_columns("abc", 0), L"");
}

} // namespace
} // namespace varnwick::terminal
