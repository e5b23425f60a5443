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
#include <chrono>
#include <cstdint>
#include <string>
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
    taken,        // this run holds the lock now
    held,         // another run holds it
    not_lockable, // the file could not be opened for reading and writing
};

// The platform's lock (install_lock_win.cpp, install_lock_linux.cpp): one
// file's lock byte at a time.
class InstallLock {
public:
    virtual ~InstallLock() = default;
    // Tries once, without waiting, to take the lock byte of `ibd` (a path as
    // in ibd_files), with the file opened for reading and writing: a lock of
    // Wine's on a file opened only for reading is a shared one natively.
    // Holds nothing when it returns other than `taken`.
    virtual LockTry try_lock(const std::string& ibd) = 0;
    // Gives back the lock taken last; nothing when none is held.
    virtual void unlock() = 0;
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

// The IBD whose lock byte every run of the install takes: the first of
// `ibd_files` that is not marked read-only and that opens for reading and
// writing. Both programs list the IBDs in the same order and mark read-only
// the same way; a lock is per file on disk, whatever the path's spelling, its
// letter case or the prefix's drive link. No such IBD means that no run can
// write any, and then there is nothing to lock.
class InstallLockHold {
public:
    // Takes the lock, waiting for another run up to `bound` and saying so
    // meanwhile. Released by release() or at the end of the hold.
    InstallLockHold(InstallLock& lock, const std::vector<std::string>& ibd_files,
                    LockWaiting& waiting, std::chrono::milliseconds bound);
    ~InstallLockHold();
    InstallLockHold(const InstallLockHold&) = delete;
    InstallLockHold& operator=(const InstallLockHold&) = delete;

    // False when another run held the lock for longer than the bound: the
    // run must not touch the IBDs.
    bool taken() const { return taken_; }
    // The IBD whose lock byte was taken or waited for; empty when there was
    // nothing to lock.
    const std::string& file() const { return file_; }
    void release();

private:
    InstallLock& lock_;
    bool taken_ = false;
    bool held_ = false;
    std::string file_;
};

} // namespace varnwick
