#pragma once
// The Linux program's command line: options first, then the words of the
// argument text, which are joined with single blanks into the text that the
// Windows program takes from its own command line.
#include <string>
#include <vector>

namespace varnwick::linux_cli {

inline constexpr const char* default_presets_file = "Presets.ini";

// What the program is asked to do besides its options.
enum class Task { run_preset, list, list_presets, tick, checklist, help, version };

struct Options {
    Task task = Task::run_preset;
    std::string game;    // --game DIR; empty: look for it
    std::string presets; // --presets FILE; empty: search for Presets.ini
    bool dry_run = false;
    bool verbose = false;
    bool quiet = false; // --quiet: a tick run prints nothing, as "silent" a preset run
    // --tick NAME... and --untick NAME...: the texture names as typed, in order.
    std::vector<std::string> tick_names;
    std::vector<std::string> untick_names;
    // The words after the options joined with single blanks, from the first
    // character that is no blank (as the Windows program skips the blanks
    // after its own name).
    std::string argument_text;
    std::string error; // set when the words are no valid command line
};

// `words` are the program's arguments without its own name. "--" ends the
// options; any later word that looks like an option is an error, so that a
// mistyped option never becomes part of a preset name. A preset name is
// needed for a preset run and refused by the other tasks; --dry-run goes
// with a preset run or a tick run only. --tick and --untick each take the
// words after them up to the next option as texture names (at least one).
Options parse_options(const std::vector<std::string>& words);

std::string usage_text();

} // namespace varnwick::linux_cli
