#include "presets/command_line_run.h"

#include "ibd/operation_report.h"
#include "ibd/reference_scan.h"
#include "presets/messages.h"
#include "presets/preset_file_messages.h"
#include "presets/preset_run.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

namespace {

// The preset that the name text names cannot be run whole because Presets.ini
// was cut at max_entries lines: a block of it runs on past the cut, or a
// header of it lies beyond.
bool named_preset_cut_off(const State& state, const std::string& name_text,
                          const LowerCase& lower) {
    for (const auto& name : state.preset_names_dropped) {
        if (lower(name) == name_text) {
            return true;
        }
    }
    for (const auto& name : state.preset_names) {
        if (lower(name) == name_text && preset_reaches_past_the_cut(state, name)) {
            return true;
        }
    }
    return false;
}

} // namespace

void CommandLineHost::tell_preset_done(std::string_view argument_text, const PresetDone& done) {
    message_box(result_message(argument_text, done.disable, done.name), MessageIcon::information);
    if (!done.report.refused_names.empty()) {
        message_box(refused_names_message(done.report.refused_names), MessageIcon::information);
    }
}

void CommandLineHost::tell_failure(const std::string& what_failed,
                                   const std::vector<std::string>& changed_ibds) {
    message_box(error_message(), MessageIcon::stop);
    if (!what_failed.empty()) {
        message_box(run_failure_message(what_failed, changed_ibds), MessageIcon::stop);
    }
}

void CommandLineHost::tell_no_such_preset(const std::string& name_text, const State& state) {
    message_box(no_such_preset_message(name_text, state), MessageIcon::information);
}

int scan_commandlinE(State& state, CommandLineHost& host, std::string_view argument_text,
                     const CatalogueOutcome& catalogue, const IbdLister& list_ibds,
                     const LowerCase& lower, const OpenIbdFile& open) {
    const CommandLineCut cut = cut_command_line(argument_text, lower);
    // The IBDs changed by the presets run so far, and by the one running.
    std::vector<std::string> changed_ibds;
    OperationReport report;
    RunTally tally;
    tally.name_text = cut.name;
    // Each texture written, by the form its records were last written in.
    std::map<std::string, bool, std::less<>> written_forms;
    const auto take_changes = [&] {
        for (const auto& base : report.textures_suffixed) {
            written_forms[base] = true;
        }
        for (const auto& base : report.textures_made_plain) {
            written_forms[base] = false;
        }
        for (const auto& path : report.changed_ibds) {
            if (std::find(changed_ibds.begin(), changed_ibds.end(), path) == changed_ibds.end()) {
                changed_ibds.push_back(path);
            }
        }
        for (const auto names : report.names_written_in) {
            tally.names_written += names;
        }
        report = OperationReport{};
    };
    // `what_failed` is empty for a typing error, which the error box names.
    const auto error_path = [&](const std::string& what_failed) {
        if (!cut.silent) {
            take_changes();
            host.tell_failure(what_failed, changed_ibds);
        }
        return exit_error;
    };
    if (!cut.valid) {
        return error_path("");
    }
    if (!catalogue_complete(state, catalogue)) {
        return error_path(
            catalogue_failure_text(state.game_root, catalogue.unread_folders, catalogue.truncated));
    }
    if (named_preset_cut_off(state, cut.name, lower)) {
        return error_path(
            preset_lines_limit_message(state.preset_lines.size() + state.preset_lines_dropped)
                .text);
    }
    // The steps set `what_failed` where they fail; the error path runs
    // outside them, so that a fault while it tells one is not told twice.
    std::string what_failed;
    const auto steps = [&] {
        host.show_progress_window();
        const auto bound = lock_wait_bound_from_environment();
        InstallLockHold lock(host.install_lock(), list_ibds, host, bound);
        if (!lock.taken()) {
            what_failed = lock_timeout_text(lock.file(), bound);
            return exit_error;
        }
        // The Maps folder as it is now, under the lock, is what the run works on.
        state.ibd_files = lock.ibd_files();
        const OpenIbdFile open_held = writes_only_to_held_files(lock, open);
        if (!catalogue_complete(state, catalogue)) {
            what_failed = catalogue_failure_text(state.game_root, catalogue.unread_folders,
                                                 catalogue.truncated);
            return exit_error;
        }
        scan_ibds(state, host, report, OnFileFailure::stop);
        if (!report.ok()) {
            what_failed = ibd_failure_text(report.failures.front(), host.game_advice());
            return exit_error;
        }
        const std::int16_t disablE_bit = cut.disable ? remove_preset : apply_preset;
        const auto matches = [&](const std::string& name) { return lower(name) == cut.name; };
        const auto last_match =
            std::find_if(state.preset_names.rbegin(), state.preset_names.rend(), matches);
        for (auto at = state.preset_names.begin(); at != state.preset_names.end(); ++at) {
            const std::string& name = *at;
            if (!matches(name)) {
                continue;
            }
            ++tally.presets;
            take_changes();
            const bool ibds_synced = !cut.disable || !removal_stops_early(state, name);
            enable_preseT(state, host, name, disablE_bit, report, OnFileFailure::stop, open_held);
            if (at == std::prev(last_match.base())) {
                // Nothing is written after this: another run need not wait
                // for this one's boxes.
                lock.release();
            }
            if (!report.ok()) {
                what_failed = ibd_failure_text(report.failures.front(), host.game_advice());
                return exit_error;
            }
            tally.ibds_synced = tally.ibds_synced || ibds_synced;
            if (!cut.silent) {
                host.tell_preset_done(argument_text, {name, cut.disable, ibds_synced, report});
            }
        }
        take_changes();
        for (const auto& [base, suffixed] : written_forms) {
            (suffixed ? tally.turned_on : tally.turned_off).push_back(base);
        }
        tally.ibds_changed = changed_ibds.size();
        if (!cut.silent) {
            if (tally.presets == 0) {
                host.tell_no_such_preset(cut.name, state);
            }
            host.tell_run_done(tally);
        }
        return tally.presets != 0 ? exit_ran : exit_no_such_preset;
    };
    int exit_code = exit_error;
    try {
        exit_code = steps();
    } catch (const std::exception& fault) {
        what_failed = fault_text(fault.what());
    } catch (...) {
        what_failed = fault_text("unknown fault");
    }
    return what_failed.empty() ? exit_code : error_path(what_failed);
}

} // namespace varnwick
