/*
 * Compares two texts byte by byte with A-Z folded to a-z; passing both ends makes texts of
 * different length unequal.
 */
#include "catalogue/ascii_case.h"

#include <algorithm>

namespace varnwick {

namespace {
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return folded(x) == folded(y); });
}

} // namespace varnwick
