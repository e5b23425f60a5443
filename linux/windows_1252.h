#pragma once
// The Linux program's texts in the code page 1252 of varnwick.exe's players:
// lower case as the Windows program gets it from the platform's ANSI lowering
// there, and the argument words and Presets.ini brought into it from UTF-8,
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

// Presets.ini's bytes in 1252. A file that starts with the UTF-8 byte order
// mark, or that is UTF-8 with at least one character beyond ASCII, is taken
// for UTF-8 and converted (the mark dropped); any other is 1252 as it stands,
// as varnwick.exe reads it. Text in 1252 with a letter beyond ASCII is almost
// never UTF-8 by chance: each such letter would have to be followed by one to
// three of the symbols and punctuation of 0x80 to 0xBF.
std::string preset_file_in_1252(std::string bytes);

} // namespace varnwick::linux_cli
