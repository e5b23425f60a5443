#pragma once
// The command line's argument text: the preset name and the two options, and
// the boxes that the run shows.
#include "core/message_text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// How long after the start-up sequence a command-line run begins. The window
// floor and the benchmark wait the same.
inline constexpr unsigned command_line_interval_ms = 500;

struct CommandLineCut {
    bool valid = false; // false: the cut had a negative length (the error path)
    std::string name;   // lower case
    bool silent = false;
    bool disable = false;
};

// Single-byte text in lower case, as the system lowers it in its code page
// (each byte to one byte). The core has no code page of its own: the Windows
// program gives the platform's lowering.
using LowerCase = std::function<std::string(std::string_view text)>;

// The text from its first character that is neither a blank nor a tab: the
// Windows program's argument text starts there, after its own name.
std::string_view without_leading_blanks(std::string_view text);

CommandLineCut cut_command_line(std::string_view argument_text, const LowerCase& lower);

// The result box for one processed preset, `name` as written in the file.
MessageText result_message(std::string_view argument_text, bool disable, const std::string& name);
MessageText error_message();

// Told after a result box when the preset left some textures alone because
// their names are too long for the override suffix.
MessageText refused_names_message(const std::vector<std::string>& base_names);

} // namespace varnwick
