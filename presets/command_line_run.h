#pragma once
// The command-line mode: what it needs of the windows, and its run.
#include "core/message_text.h"
#include "core/operation_host.h"
#include "core/state.h"
#include "custom/custom_scan.h"
#include "ibd/install_lock.h"
#include "ibd/operation_report.h"
#include "presets/command_line.h"

#include <string_view>
#include <vector>

namespace varnwick {

// The wait for another run on the same game is shown by the host too
// (LockWaiting): a line of text in the progress window or on the terminal.
class CommandLineHost : public OperationHost, public LockWaiting {
public:
    virtual void show_progress_window() = 0;
    // The platform's lock of the install, which the run takes before its scan.
    virtual InstallLock& install_lock() = 0;
    // A modal box with an OK button; returns when it is dismissed.
    virtual void message_box(const MessageText& message, MessageIcon icon) = 0;
};

// Exit codes for scripts.
inline constexpr int exit_ran = 0;
inline constexpr int exit_error = 1;
inline constexpr int exit_no_such_preset = 2;

// The command-line run. A catalogue that start-up found incomplete (the
// game's folders missing or unreadable, or a list too full) is an error of
// this run. Before its scan the run takes the install's lock (waiting for
// another run as long as lock_wait_bound_from_environment says, else it ends
// on the error path without touching an IBD), and it gives the lock back once
// its last preset is done, before that preset's boxes. `lower` lowers the argument text and the
// preset names for their match. Every failure, a fault inside the run included, ends on the one
// error path: unless silent, the error box, then a box that tells what failed
// and which IBDs had been changed by then (none for a typing error).
int scan_commandlinE(State& state, CommandLineHost& host, std::string_view argument_text,
                     const CatalogueOutcome& catalogue, const LowerCase& lower);

} // namespace varnwick
