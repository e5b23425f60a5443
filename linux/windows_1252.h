#pragma once
// The Linux program's texts in the code page 1252 of varnwick.exe's players:
// lower case as the Windows program gets it from the platform's ANSI lowering
// there, and the argument words brought into it from UTF-8,
// so that a name matches on Linux as it does under Wine.
#include <string>
#include <string_view>

namespace varnwick::linux_cli {

char windows_1252_lower(char c);
std::string windows_1252_lower(std::string_view text);

// The argument text typed in a UTF-8 terminal, as Wine hands it to
// varnwick.exe: each blank-separated piece that is UTF-8 is converted as Wine
// converts (best fit, else '?'). A piece that is no UTF-8 stays as its bytes,
// taken for 1252 already: Wine garbles the whole command line after such a
// word, so there is no result of varnwick.exe to follow.
std::string argument_text_in_1252(std::string_view text);

} // namespace varnwick::linux_cli
