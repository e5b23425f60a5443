/*
 * Turns the program's words into an Options value in one pass from left to right, and holds the
 * help text. One index, shared by the loop and its helper lambdas, moves over the options; a
 * helper that takes a value or names advances it itself. The words left over are joined into the
 * preset text, and only then are the task and the other settings checked against each other. A bad
 * command line does not throw: the first mistake ends the parse and comes back in the error field,
 * so a caller has to look there before using the rest.
 */
#include "linux/options.h"

#include "presets/command_line.h"

#include <cstddef>
#include <utility>

namespace varnwick::linux_cli {

namespace {

// The size test comes first, so front() is not called on an empty word. A lone "-" is a plain
// word, while "--" counts as an option here, so parse_options has to test for it beforehand.
bool looks_like_option(const std::string& word) {
    return word.size() > 1 && word.front() == '-';
}

struct Flag {
    const char* word;
    Task task;
};

// Read in both directions: task_flag looks up a word, task_option a task. Where a task has two
// spellings, task_option gives the one listed first. --tick and --untick are absent because names
// follow them, which names_of collects.
constexpr Flag task_flags[] = {{"--list", Task::list},
                               {"--list-presets", Task::list_presets},
                               {"--checklist", Task::checklist},
                               {"--help", Task::help},
                               {"-h", Task::help},
                               {"--version", Task::version}};

// The pointer leads into the constant table and so stays valid for the whole run. Null is no error
// yet: parse_options then tries the options that are not in the table.
const Flag* task_flag(const std::string& word) {
    for (const auto& flag : task_flags) {
        if (word == flag.word) {
            return &flag;
        }
    }
    return nullptr;
}

// Gives "" for run_preset, which has no option of its own; both callers ask only about other
// tasks.
const char* task_option(Task task) {
    if (task == Task::tick) {
        return "--tick"; // or --untick: both name textures
    }
    for (const auto& flag : task_flags) {
        if (flag.task == task) {
            return flag.word;
        }
    }
    return "";
}

// The cross-checks of a command line whose words are all understood.
std::string combination_error(const Options& options) {
    const bool named = !options.argument_text.empty();
    switch (options.task) {
    case Task::run_preset:
        return named ? "" : "no preset name given";
    // A plain word is left over here only past a further option or "--", because names_of takes
    // those that follow directly: in "--tick A --dry-run B", A is a texture name and B becomes
    // preset text, which is refused.
    case Task::tick:
        return named ? "--tick and --untick take texture names, no preset name" : "";
    case Task::list:
    case Task::list_presets:
    case Task::checklist:
        if (named) {
            return std::string(task_option(options.task)) + " takes no preset name";
        }
        return options.dry_run ? "--dry-run goes with a preset name or --tick only" : "";
    case Task::help:
    case Task::version:
        return "";
    }
    // Each Task returns inside the switch. Without a default there, a compiler can warn when a new
    // Task is not handled.
    return "";
}

} // namespace

Options parse_options(const std::vector<std::string>& words) {
    Options options;
    std::size_t at = 0;
    // Returns a copy of options with the error set. An empty text stands for success, which the
    // last return of parse_options relies on.
    const auto fail = [&](std::string what) {
        options.error = std::move(what);
        return options;
    };
    // --name VALUE or --name=VALUE. An empty value (an unset variable in a
    // script) is no value: never "not given", which would mean another place.
    const auto value_of = [&](const std::string& word, const std::string& name,
                              std::string& into) -> bool {
        // True means that the word was this option, even if its value is missing, so that the
        // caller does not go on to call it unknown. The next word is taken whatever it looks like:
        // "--game --list" makes "--list" the folder.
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
    const auto set_task = [&](Task task, const std::string& word) {
        // Help and the version win over everything, as a player asking for
        // them expects; two other tasks are a mistake.
        if (options.task == Task::help || options.task == Task::version) {
            return;
        }
        // "--list --checklist" fails with "--checklist and --list go alone". The same task twice
        // passes, which lets --tick and --untick share a run.
        if (options.task != Task::run_preset && task != Task::help && task != Task::version &&
            task != options.task) {
            options.error = word + " and " + task_option(options.task) + " go alone";
            return;
        }
        options.task = task;
    };
    // The texture names after --tick or --untick: the words up to the next option.
    const auto names_of = [&](const std::string& word, std::vector<std::string>& into) {
        // The option may be repeated, so only names added from here on count: in "--tick A --tick"
        // the list already holds A, yet the second --tick fails.
        const std::size_t first = into.size();
        while (at + 1 < words.size() && words[at + 1] != "--" &&
               !looks_like_option(words[at + 1])) {
            into.push_back(words[++at]);
        }
        if (into.size() == first) {
            options.error = word + " needs a texture name";
            return;
        }
        set_task(Task::tick, word);
    };
    bool after_double_dash = false;
    for (; at < words.size(); ++at) {
        // The reference stays on this element when a helper moves the index, so messages still
        // name the option and not its value.
        const std::string& word = words[at];
        // Has to come before the lookups below, which would report "--" as unknown. The extra step
        // keeps it out of the preset text.
        if (word == "--") {
            after_double_dash = true;
            ++at;
            break;
        }
        if (!looks_like_option(word)) {
            break;
        }
        if (const Flag* flag = task_flag(word)) {
            set_task(flag->task, word);
        } else if (word == "--dry-run") {
            options.dry_run = true;
        } else if (word == "--verbose") {
            options.verbose = true;
        } else if (word == "--quiet") {
            options.quiet = true;
        } else if (word == "--tick") {
            names_of(word, options.tick_names);
        } else if (word == "--untick") {
            names_of(word, options.untick_names);
        } else if (!value_of(word, "--presets", options.presets) &&
                   !value_of(word, "--game", options.game)) {
            return fail("unknown option \"" + word + "\"");
        }
        // The helpers only record a mistake. Stopping after each word keeps a later one from
        // overwriting it.
        if (!options.error.empty()) {
            return options;
        }
    }
    std::string joined;
    // The words Dark, Mix and silent become "Dark Mix silent", the same text as from one quoted
    // word.
    for (std::size_t first = at; at < words.size(); ++at) {
        if (!after_double_dash && looks_like_option(words[at])) {
            return fail("\"" + words[at] +
                        "\" looks like an option, but options go before the preset name (use "
                        "-- before a name that begins with -)");
        }
        joined += (at == first ? "" : " ") + words[at];
    }
    options.argument_text = without_leading_blanks(joined);
    if (options.quiet && options.task != Task::tick) {
        return fail("--quiet goes with --tick and --untick only");
    }
    // Runs last because it needs the final task and argument_text; an empty result leaves error
    // empty.
    return fail(combination_error(options));
}

// The text is written by hand, not built from task_flags, so a new option has to be added here
// too.
std::string usage_text() {
    return "Usage: varnwick [options] <preset name> [silent] [disable]\n"
           "       varnwick [options] --tick <texture>... --untick <texture>...\n"
           "       varnwick [options] --list | --list-presets | --checklist\n"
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
           "  --presets FILE  the preset file (default: the first Presets.ini found in the\n"
           "                  current folder, the program's own folder, then\n"
           "                  $XDG_CONFIG_HOME/varnwick, or ~/.config/varnwick)\n"
           "  --tick NAME...  turn on the override of each texture named, as --list prints\n"
           "                  it, in every IBD file, as a tick in varnwick.exe's window does\n"
           "  --untick NAME... turn it off\n"
           "  --quiet         with --tick or --untick: print nothing, as \"silent\" does\n"
           "  --dry-run       do everything but write: tell what the run would change\n"
           "  --verbose       tell where the game and the preset file were found, and\n"
           "                  how many name fields each IBD file had changed\n"
           "  --list          print the custom textures with their ticks after the scan\n"
           "  --list-presets  print the preset names of the preset file, in file order\n"
           "  --checklist     open the checklist in the terminal: tick textures one by one,\n"
           "                  apply and remove presets\n"
           "  -h, --help      print this text\n"
           "  --version       print the program's version\n"
           "  --              end of the options\n"
           "\n"
           "Exit codes: 0 a preset was processed (or a list was printed, or the textures\n"
           "were set), 1 error, 2 no preset of that name (for --list-presets: no preset\n"
           "file found; for --tick and --untick: a name that is no custom texture).\n";
}

} // namespace varnwick::linux_cli
