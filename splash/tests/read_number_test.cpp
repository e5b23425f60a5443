#include "splash/read_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace brightmoth {
namespace {

struct number_case {
    const char* text;
    std::int32_t expected;
};

class ReadNumber : public ::testing::TestWithParam<number_case> {};

TEST_P(ReadNumber, ReadsTheNotationItsPrefixSelects) {
    EXPECT_EQ(read_number(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Notations, ReadNumber,
    ::testing::Values(
        // Hexadecimal, either letter case, up to the first non-digit.
        number_case{"0x1F", 31}, number_case{"0XaB", 171}, number_case{"0xff00ffzz", 0xFF00FF},
        number_case{"0x", 0}, number_case{"0xg1", 0},
        // Octal after a leading 0; 8 and 9 end it.
        number_case{"017", 15}, number_case{"0777", 511}, number_case{"0178", 15},
        // A 0 followed by 8 or 9 is decimal.
        number_case{"08", 8}, number_case{"09x", 9},
        // Decimal with an optional minus only.
        number_case{"1000", 1000}, number_case{"-500", -500}, number_case{"+5", 0},
        number_case{"12ms", 12}, number_case{"0", 0}, number_case{"", 0}, number_case{"-", 0},
        number_case{" 42", 0}, number_case{"abc", 0},
        // After a minus only decimal applies.
        number_case{"-0x10", 0}, number_case{"-010", -10},
        // 32-bit wrap-around.
        number_case{"4294967295", -1}, number_case{"4294967296", 0},
        number_case{"-2147483648", std::numeric_limits<std::int32_t>::min()},
        number_case{"2147483648", std::numeric_limits<std::int32_t>::min()},
        number_case{"0x1FFFFFFFF", -1}, number_case{"040000000001", 1}));

TEST(ReadNumberColour, HexInEitherCaseAndDecimalGiveTheSameColour) {
    const std::int32_t decimal = read_number("16744448");
    EXPECT_EQ(read_number("0xFF8000"), decimal);
    EXPECT_EQ(read_number("0xff8000"), decimal);
    EXPECT_EQ(read_number("0XFf8000"), decimal);
}

} // namespace
} // namespace brightmoth
