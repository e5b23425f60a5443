#pragma once
// The checklist's operations on the IBDs, one piece for every front end: the
// window and the terminal checklist draw and take input; this runs what a
// tick, a preset or a look at the files does, under the install's lock.
#include "checklist/file_stamps.h"
#include "core/operation_host.h"
#include "core/state.h"
#include "custom/folder_lister.h"
#include "ibd/install_lock.h"
#include "ibd/operation_report.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnwick {

// What the front end's last listing of the IBDs could not read (the Maps
// folder), when that is to stop an operation: empty when it was read.
using UnreadIbdFolders = std::function<std::vector<FolderFailure>()>;

// What one operation did, for the front end to show its own way. Every
// operation gives the lock back before it returns, so a front end's boxes
// or messages never keep another run waiting.
struct ChecklistOutcome {
    // False when another run kept the install's lock past the bound: no IBD
    // was read or written, and a tick shown ahead was taken back.
    bool lock_taken = true;
    // The IBD whose lock byte another run held when this one last found one
    // held (empty when it never waited), and how long the run waited at
    // most: for the message of a refused lock.
    std::string lock_file;
    std::chrono::milliseconds lock_bound{0};
    // The lock was taken but the IBDs could not be listed (unread_folders
    // of the constructor): the operation did not run, as for a refused lock,
    // and the ticks stay as they were.
    std::vector<FolderFailure> unread_folders;
    // The IBDs had changed since the controller last looked, and were
    // scanned again before the operation; what that scan could not read.
    bool rescanned = false;
    OperationReport rescan_report;
    // What the operation itself could not do; for scan(), its scan's (a
    // look's scan reports in rescan_report).
    OperationReport report;
    // The entries of custom_dds whose ticks differ from what they were when
    // the call began, ascending.
    std::vector<std::size_t> ticks_changed;
};

// Runs every operation of a checklist on the State that the front end
// shows. Each operation takes the install's lock for itself (waiting for
// another run as lock_wait_bound_from_environment says, shown through
// `waiting`), works on the IBDs that `list_ibds` lists anew under it (into
// state.ibd_files; paths as the operations open them, the Linux program's
// paths on disk), unless `unread_folders` then names a folder that could not
// be listed, and, before it acts, looks whether the files changed
// since its last look: when they did, it scans them again, so that nothing
// is decided on a stale tick. After its own writes it takes the files' new
// fingerprint before the lock is given back. The busy state and the
// progress go through `host`, as for every operation. A fault inside the
// program (an exception) leaves the operation through the caller, with the
// lock given back and the next look scanning again.
class ChecklistController {
public:
    ChecklistController(State& state, OperationHost& host, LockWaiting& waiting, InstallLock& lock,
                        IbdLister list_ibds, FileStamper& stamper,
                        UnreadIbdFolders unread_folders = {});
    ChecklistController(const ChecklistController&) = delete;
    ChecklistController& operator=(const ChecklistController&) = delete;

    // The reference scan, whatever the files' fingerprint: the first one
    // after start-up. Every tick is read from the files.
    ChecklistOutcome scan();
    // True once a scan (or a look that scanned) has run to its end, and no
    // fault inside the program came since.
    bool scanned() const { return fingerprint_.has_value(); }

    // A look at the files (the window coming to the front, a key asking for
    // it): scans again only when they changed since the last look; with no
    // scan yet, it scans.
    ChecklistOutcome look();

    // The user's flip shown ahead, before toggle() runs (the window shows a
    // click on a box at once): gives custom_dds[entry] and its twins the
    // other tick and returns the twins. The next toggle() of the entry then
    // acts on that tick, unless the files changed meanwhile; a refused lock
    // takes it back.
    std::vector<std::size_t> tick_ahead(std::size_t entry);

    // Flips custom_dds[entry]'s texture from what the files hold at this
    // moment (a stale tick, ahead or not, does not count): its records in
    // every IBD, the entry and its twins, as toggle_to_user_tick does. The
    // entry becomes the current one.
    ChecklistOutcome toggle(std::size_t entry);

    // Applies (apply_preset) or removes (remove_preset) the preset, as the
    // enable and disable spots do (enable_preseT), on the files' ticks.
    ChecklistOutcome run_preset(const std::string& preseT, std::int16_t disablE_bit);

private:
    // `open` opens the IBDs for the work's writes, only those that the hold has.
    using Work = std::function<void(ChecklistOutcome&, const OpenIbdFile& open)>;
    // Lock, fresh list, look (scanning again when `always_scan` or the files
    // changed), `work`, new fingerprint, lock given back. True in the
    // outcome's lock_taken with no unread_folders when `work` ran.
    ChecklistOutcome run(bool always_scan, const Work& work);

    State& state_;
    OperationHost& host_;
    LockWaiting& waiting_;
    InstallLock& lock_;
    IbdLister list_ibds_;
    FileStamper& stamper_;
    UnreadIbdFolders unread_folders_;
    // The files as last seen; none before the first scan and after a fault.
    std::optional<IbdFingerprint> fingerprint_;
    // The entry whose flip was shown ahead, until its toggle runs.
    std::optional<std::size_t> ahead_entry_;
};

} // namespace varnwick
