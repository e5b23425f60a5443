/*
 * Checks how number texts from the installer script are read: the prefix selects the notation,
 * reading stops at the first character that does not fit, and large values wrap to 32 bits. A
 * table covers the notations and one further test compares spellings of the same colour.
 */
#include "splash/read_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace brightmoth {
namespace {

struct NumberCase {
    const char* text;
    std::int32_t expected;
};

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsTheNotationItsPrefixSelects) {
    EXPECT_EQ(read_number(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// The wrap-around rows keep the low 32 bits: 4294967296 is 2^32 and gives 0, 0x1FFFFFFFF leaves
// 0xFFFFFFFF, which is -1, and octal 40000000001 is 2^32 + 1, which gives 1. In "-0x10" the
// decimal reading stops at the x, leaving 0.
INSTANTIATE_TEST_SUITE_P(Notations, ReadNumber,
                         ::testing::Values(
                             // Hexadecimal, either letter case, up to the first non-digit.
                             NumberCase{"0x1F", 31}, NumberCase{"0XaB", 171},
                             NumberCase{"0xff00ffzz", 0xFF00FF}, NumberCase{"0x", 0},
                             NumberCase{"0xg1", 0},
                             // Octal after a leading 0; 8 and 9 end it.
                             NumberCase{"017", 15}, NumberCase{"0777", 511}, NumberCase{"0178", 15},
                             // A 0 followed by 8 or 9 is decimal.
                             NumberCase{"08", 8}, NumberCase{"09x", 9},
                             // Decimal with an optional minus only.
                             NumberCase{"1000", 1000}, NumberCase{"-500", -500},
                             NumberCase{"+5", 0}, NumberCase{"12ms", 12}, NumberCase{"0", 0},
                             NumberCase{"", 0}, NumberCase{"-", 0}, NumberCase{" 42", 0},
                             NumberCase{"abc", 0},
                             // After a minus only decimal applies.
                             NumberCase{"-0x10", 0}, NumberCase{"-010", -10},
                             // 32-bit wrap-around.
                             NumberCase{"4294967295", -1}, NumberCase{"4294967296", 0},
                             NumberCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                             NumberCase{"2147483648", std::numeric_limits<std::int32_t>::min()},
                             NumberCase{"0x1FFFFFFFF", -1}, NumberCase{"040000000001", 1}));

// 16744448 is 255 * 65536 + 128 * 256, the same as 0xFF8000. The last spelling varies the case of
// the prefix as well as of the digits.
TEST(ReadNumberColour, HexInEitherCaseAndDecimalGiveTheSameColour) {
    const std::int32_t decimal = read_number("16744448");
    EXPECT_EQ(read_number("0xFF8000"), decimal);
    EXPECT_EQ(read_number("0xff8000"), decimal);
    EXPECT_EQ(read_number("0XFf8000"), decimal);
}

} // namespace
} // namespace brightmoth
