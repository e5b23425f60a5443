#pragma once
// The command-line mode: what it needs of the windows, and its run.
#include "core/message_text.h"
#include "core/operation_host.h"
#include "core/state.h"
#include "ibd/operation_report.h"
#include "presets/command_line.h"

#include <string_view>
#include <vector>

namespace varnwick {

class CommandLineHost : public OperationHost {
public:
    virtual void show_progress_window() = 0;
    // A modal box with an OK button; returns when it is dismissed.
    virtual void message_box(const MessageText& message, MessageIcon icon) = 0;
    // After the error box, unless silent: the IBDs that made the run fail.
    // The Windows program keeps to its one box; a terminal lists them.
    virtual void files_failed(const std::vector<FileFailure>& /*failures*/) {}
};

// Exit codes for scripts.
inline constexpr int exit_ran = 0;
inline constexpr int exit_error = 1;
inline constexpr int exit_no_such_preset = 2;

// The command-line run. `catalogue_ok` is false when start-up found the game's
// folders missing or too full; that is an error of this run. `lower` lowers
// the argument text and the preset names for their match.
int scan_commandlinE(State& state, CommandLineHost& host, std::string_view argument_text,
                     bool catalogue_ok, const LowerCase& lower);

} // namespace varnwick
