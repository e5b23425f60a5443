/*
 * Words what became of the search for a preset file, from the PresetSource that
 * import_presets_found fills. The functions tell three outcomes apart: an empty path means that no
 * file was found, a path without `read` means that one was found but could not be read, and
 * otherwise the presets come from that path. The path has to be tested first, because `read` alone
 * does not separate the first two outcomes.
 */
#include "presets/preset_file_messages.h"

namespace varnwick {
namespace {

constexpr std::string_view line_break = "\r\n";

std::string looked_at_lines(const PresetSource& source) {
    std::string text = "Looked for:";
    text += line_break;
    text +=
        listed_lines(source.looked_at, line_break, [](const std::string& path) { return path; });
    return text;
}

std::string unread_file_text(const PresetSource& source) {
    // Has no full stop, because the callers carry the sentence on or use it as the end of a
    // tooltip.
    return source.path + " could not be read";
}

} // namespace

MessageText no_such_preset_message(const std::string& name_text, const State& state) {
    const PresetSource& source = state.preset_source;
    std::string text = "No preset is named \"" + name_text + "\"";
    if (source.path.empty()) {
        text += ": no Presets.ini was found, so nothing was changed.";
        text += line_break;
        text += line_break;
        text += looked_at_lines(source);
        text += line_break;
        text += "Put Presets.ini beside varnwick.exe, or start varnwick.exe in the folder that "
                "holds it.";
    } else if (!source.read) {
        text += ": " + unread_file_text(source) + ", so nothing was changed.";
    } else {
        text += " in " + source.path + ", so nothing was changed.";
        text += line_break;
        text += line_break;
        if (state.preset_names.empty()) {
            text += "That file defines no presets.";
        } else {
            text += "Its presets are: ";
            // The quotes make visible a space that a name carries before its brace, as
            // import_presetS does not trim names. They also keep a name that contains a comma in
            // one piece.
            text += comma_listed(state.preset_names,
                                 [](const std::string& name) { return "\"" + name + "\""; });
            text += ".";
            text += line_break;
            text += line_break;
            text += "Type the name as it stands before the \"{\" in the file, in any letter "
                    "case: varnwick.exe <preset name> [silent] [disable]";
        }
    }
    return {std::string(program_title), std::move(text)};
}

MessageText preset_file_missing_message(const PresetSource& source) {
    std::string text;
    if (source.path.empty()) {
        text = "No Presets.ini was found, so no presets are offered.";
        text += line_break;
        text += line_break;
        text += looked_at_lines(source);
        text += line_break;
        text += "Put Presets.ini beside varnwick.exe, then start it again.";
    } else {
        // A source that was read successfully would also land here and be reported as unreadable,
        // so callers must check `read` before they ask for this box.
        text = unread_file_text(source) + ", so no presets are offered.";
        text += line_break;
        text += line_break;
        text += "Check that you may read it, then start this program again.";
    }
    return {std::string(program_title), std::move(text)};
}

std::string preset_source_tip(const PresetSource& source) {
    if (source.path.empty()) {
        return "No presets: no Presets.ini was found";
    }
    if (!source.read) {
        return "No presets: " + unread_file_text(source);
    }
    std::string tip = "Presets from " + source.path;
    // The note is true only if the current folder was searched first and the file came from the
    // second place. When the current folder's path is empty, looked_at holds the program folder's
    // file alone, and the size test keeps the note away.
    if (source.looked_at.size() > 1 && source.path != source.looked_at.front()) {
        tip += " (the current folder holds none)";
    }
    return tip;
}

} // namespace varnwick
