/*
 * Chooses the base from the text's prefix, then gathers digits in unsigned arithmetic, where
 * wrapping is well defined.
 */
#include "splash/read_number.h"

namespace brightmoth {

namespace {

int digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Above every base used here, so read_digits stops at such a character.
    return 99;
}

std::uint32_t read_digits(std::string_view digits, int base) {
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = digit_value(c);
        if (digit >= base) {
            break;
        }
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace

std::int32_t read_number(std::string_view text) {
    const bool leading_zero = text.size() >= 2 && text[0] == '0';
    if (leading_zero && (text[1] == 'x' || text[1] == 'X')) {
        return static_cast<std::int32_t>(read_digits(text.substr(2), 16));
    }
    // "010" gives 8 and "018" stops after the 1, while "08" fails this test and is read as decimal
    // 8.
    if (leading_zero && text[1] >= '0' && text[1] <= '7') {
        return static_cast<std::int32_t>(read_digits(text.substr(1), 8));
    }
    // A sign counts only for decimal: "-0x10" stops at the x and gives 0.
    const bool negative = !text.empty() && text[0] == '-';
    const std::uint32_t value = read_digits(text.substr(negative ? 1 : 0), 10);
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

} // namespace brightmoth
