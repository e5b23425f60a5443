#pragma once
// The command-line mode: what it needs of the windows, and its run.
#include "core/message_text.h"
#include "core/operation_host.h"
#include "core/state.h"
#include "custom/custom_scan.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_file.h"
#include "ibd/install_lock.h"
#include "ibd/operation_report.h"
#include "presets/command_line.h"
#include "presets/messages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// One preset that a run processed, as written in the file.
struct PresetDone {
    const std::string& name;
    bool disable = false;
    // False when the removal stopped at a "*" or "xbrick" line: no IBD was
    // looked at, though the lines before it changed ticks.
    bool ibds_synced = true;
    const OperationReport& report; // of its IBD pass
};

// What a run that did not fail did, over all the presets it processed.
struct RunTally {
    std::string name_text; // the cut's name, lower case
    std::size_t presets = 0;
    bool ibds_synced = false; // the IBD pass of some preset ran
    // The textures whose records the run wrote, by the form they were last
    // written in: base names, as the IBDs name them, so twins count once, and
    // a texture counts where only the records that disagreed with its tick
    // were mended. In byte order.
    std::vector<std::string> turned_on;
    std::vector<std::string> turned_off;
    std::size_t names_written = 0;
    std::size_t ibds_changed = 0;
};

// The wait for another run on the same game is shown by the host too
// (LockWaiting): a line of text in the progress window or on the terminal.
class CommandLineHost : public OperationHost, public LockWaiting {
public:
    virtual void show_progress_window() = 0;
    // The platform's lock of the install, which the run takes before its scan.
    virtual InstallLock& install_lock() = 0;
    // A modal box with an OK button; returns when it is dismissed.
    virtual void message_box(const MessageText& message, MessageIcon icon) = 0;

    // What a run that is not silent tells. By default the Windows program's
    // boxes: a result box per preset (and the box of the names too long for
    // the suffix), on the error path the error box and then what failed.
    // `what_failed` is empty for a typing error; `changed_ibds` are the IBDs
    // that the run had changed before it failed.
    virtual void tell_preset_done(std::string_view argument_text, const PresetDone& done);
    virtual void tell_failure(const std::string& what_failed,
                              const std::vector<std::string>& changed_ibds);
    // A run that is not silent matched no preset (exit_no_such_preset): by
    // default the box that names the name, the preset file and its presets.
    virtual void tell_no_such_preset(const std::string& name_text, const State& state);
    // Whether an IBD that could not be handled may be held by the running
    // game; the Linux program looks for the game's processes first.
    virtual GameAdvice game_advice() const { return GameAdvice::may_be_running; }
    // At the end of a run that did not fail (exit_ran or exit_no_such_preset);
    // the Windows program tells nothing more.
    virtual void tell_run_done(const RunTally&) {}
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
// its last preset is done, before that preset's boxes. The lock's listing by
// `list_ibds` becomes ibd_files; whatever that listing found wanting, the
// lister adds to `catalogue`, which is checked again then. `lower` lowers the
// argument text and the preset names for their match. Every failure, a fault
// inside the run included, ends on the one error path: unless silent, the
// host's tell_failure. `open` opens the IBDs for the presets' passes (a dry
// run's opener writes nothing), for writing only those the run's hold has
// (writes_only_to_held_files), so that a dry run meets what the run would.
int scan_commandlinE(State& state, CommandLineHost& host, std::string_view argument_text,
                     const CatalogueOutcome& catalogue, const IbdLister& list_ibds,
                     const LowerCase& lower, const OpenIbdFile& open = open_binary_file);

} // namespace varnwick
