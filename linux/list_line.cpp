/*
 * Turns one checklist entry from the core's spelling, code page 1252 with backslashes, into a line
 * for the terminal.
 */
#include "linux/list_line.h"

#include "custom/code_page_1252.h"

#include <algorithm>

namespace varnwick::linux_cli {

std::string list_line(const CustomTexture& entry) {
    std::string line = entry.ticked ? "[x] " : "[ ] ";
    line += code_page_1252_to_utf8(entry.name);
    std::string_view folder = entry.folder;
    // "\Content\DX2" is shown as "Content/DX2"; a lone backslash leaves nothing, and the
    // parentheses are omitted.
    if (folder.starts_with('\\')) {
        folder.remove_prefix(1);
    }
    if (!folder.empty()) {
        std::string slashed(folder);
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        line += "  (" + slashed + ")";
    }
    return line;
}

} // namespace varnwick::linux_cli
