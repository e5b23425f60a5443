/*
 * Orders and matches file names byte by byte, folding only ASCII capitals, so the result does not
 * depend on the locale.
 */
#include "custom/folder_lister.h"

#include <algorithm>

namespace varnwick {

namespace {
unsigned char folded(char c) {
    // Where char is signed, bytes above 127 would be negative and sort before the letters without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
} // namespace

bool names_less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

bool matches_pattern(const std::string& name, const std::string& pattern) {
    // Greedy match with one backtrack point: the last '*' seen. Linear enough
    // for file names and never recursive.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::string::npos;
    std::size_t star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            // Let the last star take one more character and try again. With "*.dds" and "a.b.dds"
            // the first dot matches, "b" fails against "d", and the star grows until the second
            // dot fits.
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" also accepts "a".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace varnwick
