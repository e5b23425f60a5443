/*
 * Converts the text with a single call, sized beforehand instead of measured.
 */
#include "tests/e2e/ansi_text.h"

#include <windows.h>

#include <stdexcept>

namespace varnwick::e2e {

std::string ansi_text(std::wstring_view text) {
    const int length = static_cast<int>(text.size());
    // Room for two bytes per UTF-16 unit; the resize below drops what was not used.
    std::string bytes(text.size() * 2, '\0');
    BOOL lossy = FALSE;
    const int written = WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(),
                                            static_cast<int>(bytes.size()), nullptr, &lossy);
    // Empty text throws too, since the call returns 0 for it.
    if (written <= 0 || lossy) {
        throw std::runtime_error("the system code page lacks a letter of the test's text");
    }
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

} // namespace varnwick::e2e
