#pragma once
// The platform's lowering of single-byte text in the system code page, which
// the command line matches preset names with: in code page 1252 "ÄRGER"
// becomes "ärger", as everywhere else in Windows.
#include <string>
#include <string_view>

namespace varnwick::win {

std::string lower_ansi_text(std::string_view text);

} // namespace varnwick::win
