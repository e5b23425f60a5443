#include "app/argument_text.h"

#include "presets/command_line.h"

namespace varnwick {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view argument_text(std::string_view command_line) {
    std::size_t pos = 0;
    if (!command_line.empty() && command_line.front() == '"') {
        // A quoted name ends at the next quote, as the C runtime reads it;
        // blanks inside belong to it.
        const std::size_t close = command_line.find('"', 1);
        pos = close == std::string_view::npos ? command_line.size() : close + 1;
    } else {
        while (pos < command_line.size() && !is_blank(command_line[pos])) {
            ++pos;
        }
    }
    return without_leading_blanks(command_line.substr(pos));
}

} // namespace varnwick
