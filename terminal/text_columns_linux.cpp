/*
 * Decodes the text with the LC_CTYPE locale, which must be a UTF-8 one, measures every character
 * first, and only then decides whether to cut or pad.
 */
#include "terminal/text_columns_linux.h"

#include <cwchar>
#include <utility>
#include <vector>

namespace varnwick::terminal {

std::wstring fit_to_columns(std::string_view text, int columns) {
    std::vector<std::pair<wchar_t, int>> characters;
    int total = 0;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < text.size();) {
        wchar_t c = L'?';
        const std::size_t length = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
        // mbrtowc reports failures as huge values, above the bytes left; 0 is a NUL. Skipping one
        // byte with a fresh state lets decoding resume at the next.
        if (length == 0 || length > text.size() - at) { // no UTF-8, or cut short
            state = std::mbstate_t{};
            c = L'?';
            at += 1;
        } else {
            at += length;
        }
        int width = wcwidth(c);
        if (width < 0) {
            c = L'?';
            width = 1;
        }
        characters.emplace_back(c, width);
        total += width;
    }
    std::wstring fitted;
    int used = 0;
    // "ab", a two-column emoji and "z" in 4 columns: total 5, room 3, so "ab", the mark and one
    // blank.
    const int room = total > columns ? columns - 1 : columns; // one for "…"
    for (const auto& [c, width] : characters) {
        if (used + width > room) {
            break;
        }
        fitted += c;
        used += width;
    }
    if (total > columns && columns > 0) {
        fitted += L'\u2026';
        ++used;
    }
    fitted.append(static_cast<std::size_t>(columns > used ? columns - used : 0), L' ');
    return fitted;
}

} // namespace varnwick::terminal
