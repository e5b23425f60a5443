#include "linux/run_host.h"

#include "custom/code_page_1252.h"
#include "linux/run_messages.h"
#include "linux/unmatched_lines.h"
#include "presets/messages.h"

namespace varnwick::linux_cli {

void RunHost::tell_preset_done(std::string_view, const PresetDone& done) {
    print_line(stdout, preset_done_line(done, settings_.dry_run));
    if (!done.report.refused_names.empty()) {
        // Texture names are in the code page 1252; the terminal shows UTF-8.
        std::vector<std::string> names;
        for (const auto& name : done.report.refused_names) {
            names.push_back(code_page_1252_to_utf8(name));
        }
        print_line(stdout, refused_names_message(names).text);
    }
    // Each entry of a name runs all blocks of that name: their lines are told once.
    if (warned_presets_.insert(done.name).second) {
        for (const auto& unmatched : unmatched_texture_lines(state_, done.name, lower_)) {
            note(unmatched_line_warning(settings_.preset_file.path.string(), unmatched));
        }
    }
    if (settings_.verbose) {
        const std::string verb = settings_.dry_run ? " to change in " : " changed in ";
        for (std::size_t i = 0; i < done.report.changed_ibds.size(); ++i) {
            const std::size_t names = done.report.names_written_in[i];
            note(with_thousands(names) + (names == 1 ? " name field" : " name fields") + verb +
                 done.report.changed_ibds[i]);
        }
    }
}

void RunHost::tell_failure(const std::string& what_failed,
                           const std::vector<std::string>& changed_ibds) {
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
