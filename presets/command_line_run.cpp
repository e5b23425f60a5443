#include "presets/command_line_run.h"

#include "ibd/operation_report.h"
#include "ibd/reference_scan.h"
#include "presets/preset_run.h"

#include <cstdint>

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
                     bool catalogue_ok, const LowerCase& lower) {
    const CommandLineCut cut = cut_command_line(argument_text, lower);
    const auto error_path = [&](const std::vector<FileFailure>& failures = {}) {
        if (!cut.silent) {
            host.message_box(error_message(), MessageIcon::stop);
            if (!failures.empty()) {
                host.files_failed(failures);
            }
        }
        return exit_error;
    };
    if (!catalogue_ok || !cut.valid || named_preset_cut_off(state, cut.name, lower)) {
        return error_path();
    }
    host.show_progress_window();
    OperationReport scan_report;
    scan_ibds(state, host, scan_report, OnFileFailure::stop);
    if (!scan_report.ok()) {
        return error_path(scan_report.failures);
    }
    const std::int16_t disablE_bit = cut.disable ? remove_preset : apply_preset;
    bool matched = false;
    for (const auto& name : state.preset_names) {
        if (lower(name) != cut.name) {
            continue;
        }
        matched = true;
        OperationReport report;
        enable_preseT(state, host, name, disablE_bit, report, OnFileFailure::stop);
        if (!report.ok()) {
            return error_path(report.failures);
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
    return matched ? exit_ran : exit_no_such_preset;
}

} // namespace varnwick
