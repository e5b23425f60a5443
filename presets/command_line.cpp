/*
 * Splits an argument text into a lowered preset name and its two options, and words the boxes a
 * run shows. The cut works on positions counted from 1, where 0 means absent; a text that begins
 * with an option has no name and is invalid.
 */
#include "presets/command_line.h"

#include <algorithm>
#include <cstddef>

namespace varnwick {

namespace {

// 1-based position of the first occurrence, 0 when there is none.
std::ptrdiff_t position_of(const std::string& text, std::string_view word) {
    const auto at = text.find(word);
    return at == std::string::npos ? 0 : static_cast<std::ptrdiff_t>(at) + 1;
}

// Keeps the text before the blank that precedes a keyword at `position`.
// False when the keyword starts the text, so that no blank can precede it.
bool cut_before(std::string& name, std::ptrdiff_t position) {
    // One less for counting from 1, one more for the blank. In "city silent" the keyword is at 6,
    // which keeps 4 characters, "city"; at 1 the length is -1 and the cut fails.
    const auto length = position - 2;
    if (length < 0) {
        return false;
    }
    name = name.substr(0, std::min(static_cast<std::size_t>(length), name.size()));
    return true;
}

} // namespace

std::string_view without_leading_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

CommandLineCut cut_command_line(std::string_view argument_text, const LowerCase& lower) {
    CommandLineCut cut;
    cut.name = lower(argument_text);
    // Both positions are taken before any cut. "city disable silent" gives 6 for disable and 14
    // for silent: the first cut leaves "city", and the second asks for 12 characters and is held
    // to the 4 there are.
    const auto ps = position_of(cut.name, "silent");
    const auto pd = position_of(cut.name, "disable");
    cut.silent = ps != 0;
    cut.disable = pd != 0;
    cut.valid = (pd == 0 || cut_before(cut.name, pd)) && (ps == 0 || cut_before(cut.name, ps));
    if (!cut.valid) {
        // A failed second cut leaves a name already shortened by the first. The flags stay set,
        // since the caller still needs silent to hold back the error box.
        cut.name.clear();
    }
    return cut;
}

MessageText result_message(std::string_view argument_text, bool disable, const std::string& name) {
    // Compared as typed, not lowered: with a capital or an option in it the text gets one of the
    // boxes below.
    if (argument_text == "no textures") {
        return {"IBDs reset", "The following preset has been applied: " + name +
                                  ". Your IBDs have been reset, and all DDS files have been "
                                  "disabled. If you later want to enable all or custom entries, "
                                  "run this program manually."};
    }
    if (disable) {
        return {"Preset disabled",
                "The following preset has been disabled: " + name +
                    ". Entries have been removed from current configuration. You can manually or "
                    "through command line arguments reenable your preset."};
    }
    return {"Preset applied", "The following preset has been applied: " + name +
                                  ". Entries have been placed ontop of current configuration. If "
                                  "you later want to remove all entries, run this program "
                                  "manually and select the no textures preset."};
}

MessageText error_message() {
    return {"Error!", "Couldn't process presets, please check typing."};
}

MessageText refused_names_message(const std::vector<std::string>& base_names) {
    return {std::string(program_title),
            "These textures were left alone, since their names are too long for the "
            "override suffix: " +
                comma_listed(base_names, [](const std::string& name) { return name; }) + "."};
}

} // namespace varnwick
