#pragma once
// The argument part of the command line, cut from the whole line.
#include <string_view>

namespace varnwick {

// The argument part of a whole command line as Windows hands it to a program:
// the program's own name (quoted or not) and the blanks after it are skipped;
// the rest is returned as it stands, neither split nor unquoted.
std::string_view argument_text(std::string_view command_line);

} // namespace varnwick
