/*
 * Turns the outcome of a preset run into lines on the terminal: results go to standard output,
 * while warnings, verbose details and failures go to standard error. The wording comes from the
 * message builders, and each line is printed through print_line of the base class, which first
 * ends an open progress line. The calls share the set of preset names already warned about.
 */
#include "linux/run_host.h"

#include "linux/run_messages.h"
#include "linux/unmatched_lines.h"
#include "presets/messages.h"

namespace varnwick::linux_cli {

void RunHost::tell_preset_done(std::string_view, const PresetDone& done) {
    print_line(stdout, preset_done_line(done, settings_.dry_run));
    if (!done.report.refused_names.empty()) {
        print_line(stdout, refused_names_text(done.report.refused_names));
    }
    // Each entry of a name runs all blocks of that name: their lines are told once.
    if (warned_presets_.insert(done.name).second) {
        // Reached for the first entry of a name only, since insert reports false for a name
        // already in the set.
        for (const auto& unmatched : unmatched_texture_lines(state_, done.name, lower_)) {
            note(unmatched_line_warning(settings_.preset_file.path.string(), unmatched));
        }
    }
    if (settings_.verbose) {
        // The two lists run in parallel: names_written_in[i] is the count for changed_ibds[i], so
        // it must be at least as long.
        for (std::size_t i = 0; i < done.report.changed_ibds.size(); ++i) {
            note(ibd_names_changed_line(done.report.names_written_in[i],
                                        done.report.changed_ibds[i], settings_.dry_run));
        }
    }
}

void RunHost::tell_failure(const std::string& what_failed,
                           const std::vector<std::string>& changed_ibds) {
    // An empty what_failed marks a typing error, so any other failure has to arrive with some
    // text.
    if (what_failed.empty()) {
        print_line(stderr, typing_error_text());
    } else if (settings_.dry_run) {
        print_line(stderr, terminal_text(what_failed) + "\n" + dry_run_line());
    } else {
        print_line(stderr, terminal_text(run_failure_message(what_failed, changed_ibds).text));
    }
}

void RunHost::tell_no_such_preset(const std::string& name_text, const State&) {
    note(no_such_preset_line(name_text, settings_.preset_file, state_.preset_names));
}

void RunHost::tell_run_done(const RunTally& tally) {
    // With no preset processed there is nothing to sum up, and a dry run leaves out its closing
    // line as well.
    if (tally.presets == 0) {
        return;
    }
    if (settings_.verbose) {
        for (const auto& line : textures_named_lines(tally, settings_.dry_run)) {
            note(line);
        }
    }
    print_line(stdout, summary_line(tally, settings_.game_folder, settings_.dry_run));
    if (settings_.dry_run) {
        print_line(stdout, dry_run_line());
    }
}

} // namespace varnwick::linux_cli
