#include "presets/command_line_run.h"

#include "ibd/operation_report.h"
#include "ibd/reference_scan.h"
#include "presets/messages.h"
#include "presets/preset_run.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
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

int scan_commandlinE(State& state, CommandLineHost& host, std::string_view argument_text,
                     const CatalogueOutcome& catalogue, const LowerCase& lower) {
    const CommandLineCut cut = cut_command_line(argument_text, lower);
    // The IBDs changed by the presets run so far, and by the one running.
    std::vector<std::string> changed_ibds;
    OperationReport report;
    const auto take_changes = [&] {
        for (const auto& path : report.changed_ibds) {
            if (std::find(changed_ibds.begin(), changed_ibds.end(), path) == changed_ibds.end()) {
                changed_ibds.push_back(path);
            }
        }
        report = OperationReport{};
    };
    // `what_failed` is empty for a typing error, which the error box names.
    const auto error_path = [&](const std::string& what_failed) {
        if (!cut.silent) {
            host.message_box(error_message(), MessageIcon::stop);
            if (!what_failed.empty()) {
                take_changes();
                host.message_box(run_failure_message(what_failed, changed_ibds), MessageIcon::stop);
            }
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
        InstallLockHold lock(host.install_lock(), state.ibd_files, host, bound);
        if (!lock.taken()) {
            what_failed = lock_timeout_text(lock.file(), bound);
            return exit_error;
        }
        scan_ibds(state, host, report, OnFileFailure::stop);
        if (!report.ok()) {
            what_failed = ibd_failure_text(report.failures.front());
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
            take_changes();
            enable_preseT(state, host, name, disablE_bit, report, OnFileFailure::stop);
            if (at == std::prev(last_match.base())) {
                // Nothing is written after this: another run need not wait
                // for this one's boxes.
                lock.release();
            }
            if (!report.ok()) {
                what_failed = ibd_failure_text(report.failures.front());
                return exit_error;
            }
            if (!cut.silent) {
                host.message_box(result_message(argument_text, cut.disable, name),
                                 MessageIcon::information);
                if (!report.refused_names.empty()) {
                    host.message_box(refused_names_message(report.refused_names),
                                     MessageIcon::information);
                }
            }
        }
        return last_match != state.preset_names.rend() ? exit_ran : exit_no_such_preset;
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
