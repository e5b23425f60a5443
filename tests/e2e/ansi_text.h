#pragma once
// Text in the system's code page, made from Unicode, so that a test of
// letters beyond A-Z holds in whatever code page Wine has chosen.
#include <string>
#include <string_view>

namespace varnwick::e2e {

// Throws std::runtime_error when the code page lacks one of the letters.
std::string ansi_text(std::wstring_view text);

} // namespace varnwick::e2e
