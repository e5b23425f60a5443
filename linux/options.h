#pragma once
// The Linux program's command line: options first, then the words of the
// argument text, which are joined with single blanks into the text that the
// Windows program takes from its own command line.
#include <string>
#include <vector>

namespace varnwick::linux_cli {

inline constexpr const char* default_presets_file = "Presets.ini";

struct Options {
    std::string game;                           // --game DIR; empty: look for it
    std::string presets = default_presets_file; // --presets FILE
    bool list = false;
    bool help = false;
    bool version = false;
    std::string argument_text;
    std::string error; // set when the words are no valid command line
};

// `words` are the program's arguments without its own name. "--" ends the
// options; any later word that looks like an option is an error, so that a
// mistyped option never becomes part of a preset name.
Options parse_options(const std::vector<std::string>& words);

std::string usage_text();

} // namespace varnwick::linux_cli
