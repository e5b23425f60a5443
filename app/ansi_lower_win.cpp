/*
 * Lowers a copy of the text in place, so its length and the caller's bytes stay unchanged.
 */
#include "app/ansi_lower_win.h"

#include "win32/handles_win.h"

namespace varnwick::win {

std::string lower_ansi_text(std::string_view text) {
    std::string lower(text);
    if (!lower.empty()) {
        CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    }
    return lower;
}

} // namespace varnwick::win
