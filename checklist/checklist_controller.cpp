/*
 * Carries out the scan, look, toggle and preset operations through one routine, run, which takes
 * the lock, refreshes stale ticks, does the work handed to it and records the files' fingerprint.
 * The public calls differ in that work and in whether a scan is forced. The fingerprint is the
 * memory between calls: while there is none, the next operation scans before it acts. A flip shown
 * ahead is remembered separately, for the toggle that follows.
 */
#include "checklist/checklist_controller.h"

#include "ibd/binary_file.h"
#include "ibd/install_lock.h"
#include "ibd/reference_scan.h"
#include "ibd/texture_toggle.h"
#include "ibd/twins.h"
#include "presets/preset_run.h"

#include <utility>

namespace varnwick {
namespace {

std::vector<bool> ticks_of(const std::vector<CustomTexture>& entries) {
    std::vector<bool> ticks;
    ticks.reserve(entries.size());
    for (const auto& entry : entries) {
        ticks.push_back(entry.ticked);
    }
    return ticks;
}

// Compares by index, so the entries must have kept their order. An entry past the end of before
// counts as changed: ticks {1, 0} against {1, 1, 0} give 1 and 2.
std::vector<std::size_t> changed_since(const std::vector<bool>& before,
                                       const std::vector<CustomTexture>& entries) {
    std::vector<std::size_t> changed;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (k >= before.size() || before[k] != entries[k].ticked) {
            changed.push_back(k);
        }
    }
    return changed;
}

} // namespace

ChecklistController::ChecklistController(State& state, OperationHost& host, LockWaiting& waiting,
                                         InstallLock& lock, IbdLister list_ibds,
                                         FileStamper& stamper, UnreadIbdFolders unread_folders)
    : state_(state), host_(host), waiting_(waiting), lock_(lock), list_ibds_(std::move(list_ibds)),
      stamper_(stamper), unread_folders_(std::move(unread_folders)) {}

ChecklistOutcome ChecklistController::scan() {
    return run(true, [](ChecklistOutcome&, const OpenIbdFile&) {});
}

ChecklistOutcome ChecklistController::look() {
    // The work is empty because run itself does the scanning that a look may need.
    return run(false, [](ChecklistOutcome&, const OpenIbdFile&) {});
}

std::vector<std::size_t> ChecklistController::tick_ahead(std::size_t entry) {
    // An entry out of range throws here, before a flip is remembered or a tick altered.
    const bool ticked = !state_.custom_dds.at(entry).ticked;
    ahead_entry_ = entry;
    return tick_with_twins(state_.custom_dds, entry, ticked);
}

ChecklistOutcome ChecklistController::toggle(std::size_t entry) {
    const bool ahead = ahead_entry_ == entry;
    // Cleared before anything can fail, so a flip ahead counts for one toggle at most, even when
    // that toggle is for another entry.
    ahead_entry_.reset();
    // After a flip ahead these are the ticks already shown flipped, so taking the flip back counts
    // as a change.
    const std::vector<bool> before = ticks_of(state_.custom_dds);
    ChecklistOutcome outcome = run(false, [&](ChecklistOutcome& done, const OpenIbdFile& open) {
        // What the files hold now: the tick shown ahead is the flip of it,
        // unless the look has just read the ticks anew.
        const bool held = state_.custom_dds.at(entry).ticked;
        // Say the files have the texture off and the flip ahead shows it on: held is true,
        // files_tick false, and the call asks for on. After a rescan held is already the files'
        // false and is used unflipped, with the same result.
        const bool files_tick = ahead && !done.rescanned ? !held : held;
        toggle_to_user_tick(state_, host_, static_cast<int>(entry), !files_tick, done.report,
                            OnFileFailure::carry_on, open);
    });
    if ((!outcome.lock_taken || !outcome.unread_folders.empty()) && ahead) {
        // No file was looked at: the entry and its twins show again what
        // they showed before the flip ahead.
        tick_with_twins(state_.custom_dds, entry, !state_.custom_dds.at(entry).ticked);
        // run returned early without filling ticks_changed, so it is worked out here.
        outcome.ticks_changed = changed_since(before, state_.custom_dds);
    }
    return outcome;
}

ChecklistOutcome ChecklistController::run_preset(const std::string& preseT,
                                                 std::int16_t disablE_bit) {
    return run(false, [&](ChecklistOutcome& done, const OpenIbdFile& open) {
        enable_preseT(state_, host_, preseT, disablE_bit, done.report, OnFileFailure::carry_on,
                      open);
    });
}

ChecklistOutcome ChecklistController::run(bool always_scan, const Work& work) {
    ChecklistOutcome outcome;
    // Taken before any scan, so ticks_changed covers what a rescan altered as well as what the
    // work did.
    const std::vector<bool> before = ticks_of(state_.custom_dds);
    outcome.lock_bound = lock_wait_bound_from_environment();
    // A moved-from optional still holds a value, hence the reset that follows. An exception
    // further down then leaves no fingerprint, and the next operation scans again.
    std::optional<IbdFingerprint> seen = std::move(fingerprint_);
    fingerprint_.reset(); // until the operation has run to its end
    InstallLockHold hold(lock_, list_ibds_, waiting_, outcome.lock_bound);
    outcome.lock_file = hold.file();
    outcome.lock_taken = hold.taken();
    // Asked only after the hold has had the IBDs listed, since the answer is about that listing.
    // An empty function is not called, as that would throw.
    if (outcome.lock_taken && unread_folders_) {
        outcome.unread_folders = unread_folders_();
    }
    if (!outcome.lock_taken || !outcome.unread_folders.empty()) {
        // Nothing runs; the busy state that a wait showed ends.
        host_.forM_working(busy_off);
        // Nothing was scanned or written, so the earlier fingerprint still belongs to the ticks.
        fingerprint_ = std::move(seen);
        return outcome;
    }
    state_.ibd_files = hold.ibd_files();
    // Taken before the scan: if a file changes while it is being scanned and the work writes
    // nothing, the next look finds a difference and scans again.
    IbdFingerprint now = take_fingerprint(state_.ibd_files, stamper_);
    if (always_scan) {
        for (auto& entry : state_.custom_dds) {
            entry.ticked = false;
        }
        scan_ibds(state_, host_, outcome.report, OnFileFailure::carry_on);
    } else if (!seen || *seen != now) {
        // toggle reads this flag to tell whether the ticks still contain its flip ahead.
        outcome.rescanned = true;
        rescan_ibds(state_, host_, outcome.rescan_report, OnFileFailure::carry_on);
    }
    work(outcome, writes_only_to_held_files(hold, open_binary_file));
    if (outcome.report.files_changed) {
        // Without this the next look would take the operation's own writes for a change from
        // outside and scan again.
        now = take_fingerprint(state_.ibd_files, stamper_);
    }
    fingerprint_ = std::move(now);
    // Released only after the fingerprint is stored, so another run that waits for the lock cannot
    // write between the work and the fingerprint.
    hold.release();
    outcome.ticks_changed = changed_since(before, state_.custom_dds);
    return outcome;
}

} // namespace varnwick
