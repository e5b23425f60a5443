/*
 * Builds the sentences about a preset run as strings and prints nothing itself; the caller chooses
 * the stream. Preset, texture and refused names are turned from code page 1252 into UTF-8 as they
 * enter a line, while paths, the game folder and IBD names go in unchanged. The functions that
 * report changes take a dry_run flag, which switches the wording from what was done to what would
 * be done.
 */
#include "linux/run_messages.h"

#include "core/message_text.h"
#include "custom/code_page_1252.h"
#include "linux/linux_messages.h"
#include "presets/command_line.h"

namespace varnwick::linux_cli {

namespace {

// Only a count of exactly 1 takes the singular, so zero reads as a plural: 0 textures, 1 texture,
// 1,200 textures.
std::string counted(std::size_t count, const std::string& one, const std::string& many) {
    return with_thousands(count) + " " + (count == 1 ? one : many);
}

std::string quoted(const std::string& text) {
    std::string line = "\"";
    line += text;
    line += '"';
    return line;
}

// Puts commas between the paths and "and" before the last: three give "a, b and c", two give "a
// and b", one stands alone. An empty list gives an empty string.
std::string paths_listed(const std::vector<std::filesystem::path>& paths) {
    std::string list;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + paths[i].string();
    }
    return list;
}

} // namespace

std::string ibd_names_changed_line(std::size_t names, const std::string& ibd, bool dry_run) {
    return with_thousands(names) + (names == 1 ? " name field" : " name fields") +
           (dry_run ? " to change in " : " changed in ") + ibd;
}

std::string refused_names_text(const std::vector<std::string>& refused_names) {
    // The names are converted into a list of their own first, because the message is built from
    // the whole list at once.
    std::vector<std::string> names;
    for (const auto& name : refused_names) {
        names.push_back(code_page_1252_to_utf8(name));
    }
    return refused_names_message(names).text;
}

std::string with_thousands(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (six left) and i = 4 (three left), which gives 1,234,567. Leaving out i = 0
        // keeps 123 from becoming ",123".
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string preset_done_line(const PresetDone& done, bool dry_run) {
    const std::string name = quoted(code_page_1252_to_utf8(done.name));
    if (!done.disable) {
        return (dry_run ? "Would apply the preset " : "Applied the preset ") + name + ".";
    }
    // From here on the entry is a removal. ibds_synced tells whether it got as far as the IBD
    // files; if not, the text must say that nothing was removed.
    if (done.ibds_synced) {
        return dry_run ? "Would remove the preset " + name +
                             ": the textures it names would be turned off."
                       : "Removed the preset " + name + ": the textures it names are turned off.";
    }
    // The first piece is made a std::string because two plain string literals cannot be joined
    // with +.
    return std::string(dry_run ? "Nothing would be removed" : "Nothing was removed") +
           ": the preset " + name +
           " has a \"*\" or \"xbrick\" line, and removing a preset stops there, so no IBD file " +
           (dry_run ? "would change" : "was changed") +
           ". To turn textures off, apply a preset that does so.";
}

std::string summary_line(const RunTally& tally, const std::string& game_folder, bool dry_run) {
    const std::string where = " (game folder: " + game_folder + ")";
    // This test has to come before the one on names_written: a run that did not sync the IBD files
    // can have a count of zero too, and would then be told that every file already agrees with the
    // preset.
    if (!tally.ibds_synced) {
        return (dry_run ? "No IBD file would change" : "No IBD file was changed") + where;
    }
    if (tally.names_written == 0) {
        return std::string(dry_run ? "Nothing needs a change" : "Nothing needed a change") +
               ": every IBD file already agrees with the preset" + where;
    }
    // For 1200 fields in 3 files and the folder /g this reads "1,200 name fields in 3 IBD files
    // (game folder: /g)"; both wordings below end with it.
    const std::string written = counted(tally.names_written, "name field", "name fields") + " in " +
                                counted(tally.ibds_changed, "IBD file", "IBD files") + where;
    if (dry_run) {
        return "Would turn on " + counted(tally.turned_on.size(), "texture", "textures") +
               " and turn off " + with_thousands(tally.turned_off.size()) + ": " + written;
    }
    return counted(tally.turned_on.size(), "texture", "textures") + " turned on, " +
           with_thousands(tally.turned_off.size()) + " off: " + written;
}

std::vector<std::string> textures_named_lines(const RunTally& tally, bool dry_run) {
    std::vector<std::string> lines;
    const auto named = [&](const std::vector<std::string>& bases, const char* done,
                           const char* would) {
        // An empty group adds no line, so the result holds zero, one or two lines, the textures
        // turned on ahead of those turned off.
        if (bases.empty()) {
            return;
        }
        // Every one: the player asked for the names.
        std::string line = std::string(dry_run ? would : done) + ":";
        for (std::size_t i = 0; i < bases.size(); ++i) {
            line += (i == 0 ? " " : ", ") + code_page_1252_to_utf8(bases[i]);
        }
        lines.push_back(std::move(line));
    };
    named(tally.turned_on, "turned on", "would turn on");
    named(tally.turned_off, "turned off", "would turn off");
    return lines;
}

std::string dry_run_line() {
    return "Dry run: no file was written.";
}

std::string no_such_preset_line(const std::string& name_text, const PresetFileChoice& file,
                                const std::vector<std::string>& preset_names) {
    std::string line = "no preset named \"" + code_page_1252_to_utf8(name_text) + "\"";
    // An empty path means that the search found no file. The places it looked at are told instead,
    // and preset_names is not used.
    if (file.path.empty()) {
        return line + ": no preset file was found; looked for " + paths_listed(file.looked_at);
    }
    line += " in " + file.path.string();
    if (preset_names.empty()) {
        return line + ", which defines no presets";
    }
    return line + "; its presets are: " + comma_listed(preset_names, [](const std::string& name) {
               return code_page_1252_to_utf8(name);
           });
}

std::string unmatched_line_warning(const std::string& file, const UnmatchedLine& unmatched) {
    std::string line = "warning: line " + std::to_string(unmatched.line_number) + " of " + file +
                       ", \"" + code_page_1252_to_utf8(unmatched.line) +
                       "\", names no custom texture";
    // An empty nearest means that there is no close match to show. Otherwise the match is quoted
    // beside the line, so that a difference in case or blanks can be seen.
    if (unmatched.nearest.empty()) {
        return line + " (none in the game's folders differs from it only in letter case or "
                      "blanks), so it changed nothing";
    }
    return line + "; the nearest is \"" + code_page_1252_to_utf8(unmatched.nearest) +
           "\" (letter case and blanks count), so it changed nothing";
}

std::string unreadable_preset_file_line(const PresetFileChoice& file, const std::string& reason) {
    return "the preset file " + file.path.string() + " (" + file.how +
           ") could not be read: " + reason;
}

std::string preset_file_line(const PresetFileChoice& file) {
    // Uses the same sign as no_such_preset_line: an empty path stands for no file found, and
    // file.how is told only for a file that was.
    if (file.path.empty()) {
        return "Preset file: none found; looked for " + paths_listed(file.looked_at);
    }
    return "Preset file: " + file.path.string() + " (" + file.how + ")";
}

std::string typing_error_text() {
    return error_message().text +
           "\nThe preset name comes first: varnwick [options] <preset name> [silent] [disable]";
}

std::string dry_run_while_game_runs_line(const std::vector<RunningProcess>& processes) {
    std::string line = "the game is running (";
    for (std::size_t i = 0; i < processes.size(); ++i) {
        line += (i == 0 ? "" : ", ") + shown_process(processes[i]);
    }
    return line + "); a dry run writes nothing, so it goes ahead";
}

std::string output_fault_line(const std::string& reason) {
    return "could not write the output: " + reason;
}

} // namespace varnwick::linux_cli
