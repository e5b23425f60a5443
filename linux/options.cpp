#include "linux/options.h"

#include <cstddef>

namespace varnwick::linux_cli {

namespace {

bool looks_like_option(const std::string& word) {
    return word.size() > 1 && word.front() == '-';
}

} // namespace

Options parse_options(const std::vector<std::string>& words) {
    Options options;
    std::size_t at = 0;
    const auto fail = [&](std::string what) {
        options.error = std::move(what);
        return options;
    };
    // --name VALUE or --name=VALUE. An empty value (an unset variable in a
    // script) is no value: never "not given", which would mean another place.
    const auto value_of = [&](const std::string& word, const std::string& name,
                              std::string& into) -> bool {
        if (word == name) {
            if (at + 1 >= words.size() || words[at + 1].empty()) {
                options.error = name + " needs a value";
                return true;
            }
            into = words[++at];
            return true;
        }
        if (word.starts_with(name + "=")) {
            into = word.substr(name.size() + 1);
            if (into.empty()) {
                options.error = name + " needs a value";
            }
            return true;
        }
        return false;
    };
    bool after_double_dash = false;
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        if (word == "--") {
            after_double_dash = true;
            ++at;
            break;
        }
        if (!looks_like_option(word)) {
            break;
        }
        if (word == "--list") {
            options.list = true;
        } else if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (!value_of(word, "--game", options.game) &&
                   !value_of(word, "--presets", options.presets)) {
            return fail("unknown option \"" + word + "\"");
        }
        if (!options.error.empty()) {
            return options;
        }
    }
    for (std::size_t first = at; at < words.size(); ++at) {
        if (!after_double_dash && looks_like_option(words[at])) {
            return fail("\"" + words[at] +
                        "\" looks like an option, but options go before the preset name (use "
                        "-- before a name that begins with -)");
        }
        options.argument_text += (at == first ? "" : " ") + words[at];
    }
    return options;
}

std::string usage_text() {
    return "Usage: varnwick [options] <preset name> [silent] [disable]\n"
           "\n"
           "Applies a preset of Presets.ini to the IBD files of Deus Ex: Invisible War, or\n"
           "removes it with \"disable\"; \"silent\" prints nothing. The words after the\n"
           "options are taken as varnwick.exe takes its command line: lower case, with the\n"
           "first \"silent\" or \"disable\" and everything after it cut off.\n"
           "\n"
           "Options:\n"
           "  --game DIR      the game's install folder (default: VARNWICK_GAME, the game's\n"
           "                  registry value in $WINEPREFIX or ~/.wine, the game's folder\n"
           "                  in a Steam library, or the registry value in its Proton\n"
           "                  prefix or in a Heroic, Lutris or Bottles prefix)\n"
           "  --presets FILE  the preset file (default: Presets.ini in the current folder)\n"
           "  --list          print the custom textures with their ticks after the scan\n"
           "  --help          print this text\n"
           "  --version       print the program's version\n"
           "  --              end of the options\n"
           "\n"
           "Exit codes: 0 a preset was processed (or --list ran), 1 error, 2 no preset of\n"
           "that name.\n";
}

} // namespace varnwick::linux_cli
