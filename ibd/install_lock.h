#pragma once
// One run at a time on an install: the lock that every run of either program
// takes before it reads or writes the IBDs, and how a run waits for it.
//
// The lock is a byte-range lock on one byte far past the end of an IBD, so
// that it never stands in the way of a read or a write of the file's own
// bytes (Windows' byte-range locks are mandatory). Wine turns it into a POSIX
// record lock that native processes see, and a native open-file-description
// lock on the same byte is seen by Wine; both end with the process that holds
// them, a killed one too, and no file is made for them.
#include "ibd/ibd_file.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// The locked byte: 1 TiB into the file, past any IBD and still within what a
// POSIX lock of Wine's reaches (a lock past 2^63 is Wine's alone).
inline constexpr std::uint64_t install_lock_offset = std::uint64_t{1} << 40;

// How long a run waits for another one before it gives up. The longest run
// that holds the lock, a pack-wide preset after its scan, takes a second or
// two under Wine here and some more on slow storage; boxes are shown only
// after the lock is given back. So a minute is far beyond any run that still
// works, and short enough that a stuck one does not leave a shortcut hanging.
inline constexpr std::chrono::milliseconds install_lock_wait_bound{60'000};

// The look at the lock while a run waits for it.
inline constexpr std::chrono::milliseconds install_lock_retry{50};

// The bound a run waits: install_lock_wait_bound, or a shorter one from the
// test-only environment variable below (milliseconds), so that the tests of a
// run that gives up need not wait a minute. It never lengthens the wait.
inline constexpr const char* lock_wait_variable = "VARNWICK_TEST_LOCK_WAIT_MS";
std::chrono::milliseconds lock_wait_bound_from_environment();

enum class LockTry {
    taken,        // this run holds the file's lock byte now
    held,         // another run holds it
    not_lockable, // the file could not be opened for reading and writing
};

// The platform's lock (install_lock_win.cpp, install_lock_linux.cpp): the lock
// bytes of many files at once, each through a handle of its own.
class InstallLock {
public:
    virtual ~InstallLock() = default;
    // Tries once, without waiting, to take the lock byte of `ibd` (a path as
    // the run opens it) as well as those already held, with the file opened
    // for reading and writing: a lock of Wine's on a file opened only for
    // reading is a shared one natively. A file already held under another
    // name (a rename, a second link) is `taken` at once: the run never waits
    // for itself. Anything but `taken` adds nothing to what is held.
    virtual LockTry try_lock(const std::string& ibd) = 0;
    // Gives back every lock byte held; nothing when none is.
    virtual void unlock_all() = 0;
};

// What a run shows while it waits, and the wait itself.
class LockWaiting {
public:
    virtual ~LockWaiting() = default;
    // On when the run begins to wait for another one, at most `bound`; off
    // when the wait ends (taken or given up).
    virtual void show_lock_wait(bool waiting, std::chrono::milliseconds bound) = 0;
    // Lets about `time` pass; the window handles its messages meanwhile.
    virtual void pause(std::chrono::milliseconds time) = 0;
    virtual std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::now();
    }
};

// Lists the install's IBDs as they are now, in the order of ibd_files, each
// path as the run then opens it.
using IbdLister = std::function<std::vector<std::string>()>;

// The hold of a run on the install: the lock byte of every IBD that is not
// marked read-only, all of them or none, taken in list order; a run that
// finds one held gives back what it took and tries again. Once it holds them
// all it lists the IBDs again and takes those that appeared meanwhile, until
// a listing brings nothing new: that listing is the one the run works on.
//
// Why no two runs write at once, whatever happens to the Maps folder while B
// holds the lock (a lock is per file on disk, whatever the path's spelling,
// its letter case, a linked folder on the way or the prefix's drive link):
// - A run A gets past the lock only by holding the lock byte of every
//   writable IBD of its own listing, and B holds every writable IBD of B's.
//   So A waits as long as one file of B's hold is still a writable IBD in
//   A's listing, under whatever name.
// - A map replaced by a new file of the same name (rm and copy, a rename onto
//   it, a copy that writes a temporary file): A takes the new file, which B
//   does not hold, but not the others. A copy over the file keeps the file.
// - A map added (first or anywhere): A takes it, and not the others. B does
//   not write it: it is not in B's list.
// - A map removed, or made read-only: A passes it over, and not the others.
// - A map renamed, also in letter case: the same file, held by B.
// - A map made writable: A takes it, and not the others.
// - The game folder reached through a link, or a map linked from another
//   install: the same files, so the same locks; two installs that share a
//   map never run at once.
// - A's own listing changed while it took the locks: the listing after the
//   last lock decides, and a file new in it is taken before A goes on.
// - Every writable map replaced while B runs (a backup copied over the whole
//   Maps folder, a verify of the game's files): A gets in and takes the new
//   files. B checks each file before its first write into it
//   (hold_for_write): one that A holds is not written, and B fails there;
//   one that no run holds B takes, and A then waits for it.
// What is left: a map replaced in the instant between B's look at it and its
// open for writing that follows at once.
// No IBD writable at all: nobody can write one, and nothing is locked.
class InstallLockHold {
public:
    // Takes the lock, waiting for another run up to `bound` and saying so
    // meanwhile. Released by release() or at the end of the hold.
    InstallLockHold(InstallLock& lock, const IbdLister& list_ibds, LockWaiting& waiting,
                    std::chrono::milliseconds bound);
    ~InstallLockHold();
    InstallLockHold(const InstallLockHold&) = delete;
    InstallLockHold& operator=(const InstallLockHold&) = delete;

    // False when another run held a lock byte for longer than the bound: the
    // run must not touch the IBDs.
    bool taken() const { return taken_; }
    // The listing made once every lock byte was held: the IBDs that the run
    // works on. Empty when the lock was not taken.
    const std::vector<std::string>& ibd_files() const { return ibd_files_; }
    // The IBD whose lock byte was held by another run when the run last found
    // one held; empty when it never waited.
    const std::string& file() const { return file_; }
    void release();

    // Before the run's first write into `ibd`: `taken` when the run holds the
    // file under that path now (taking it when no run does: a new file under
    // a listed name), `held` when another run does, so that the run must not
    // write it. A path found held by this run once is not looked at again.
    LockTry hold_for_write(const std::string& ibd);

private:
    InstallLock& lock_;
    bool taken_ = false;
    bool held_ = false;
    std::vector<std::string> ibd_files_;
    std::string file_;
    std::set<std::string, std::less<>> held_for_write_;
};

// Why a run did not write an IBD that another run holds.
inline constexpr std::string_view held_by_another_run_reason =
    "the Maps folder was replaced while this run worked on it, and another run of Varnwick "
    "now works on this file";

// `open` for an operation under `hold`: a file to be opened for writing is
// first held (hold_for_write), and one that another run holds is not opened:
// it fails with held_by_another_run_reason, before any byte of it is written.
OpenIbdFile writes_only_to_held_files(InstallLockHold& hold, OpenIbdFile open);

} // namespace varnwick
