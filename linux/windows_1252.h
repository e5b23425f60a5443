#pragma once
// Lower case as the Windows program gets it from the platform's ANSI lowering
// on the Windows-1252 code page, so that a preset name with accented capitals
// matches on Linux as it does there.
#include <string>
#include <string_view>

namespace varnwick::linux_cli {

char windows_1252_lower(char c);
std::string windows_1252_lower(std::string_view text);

} // namespace varnwick::linux_cli
