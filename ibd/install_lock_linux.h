#pragma once
// The install's lock of the Linux program.
#include "ibd/install_lock.h"

#include <sys/types.h>
#include <vector>

namespace varnwick {

// An open-file-description lock on each lock byte: it conflicts with the
// POSIX record locks that Wine sets for LockFileEx, and unlike a classic
// record lock it is not dropped when the program closes another descriptor
// of the same file, as every walk over that IBD does.
class LinuxInstallLock final : public InstallLock {
public:
    LinuxInstallLock() = default;
    ~LinuxInstallLock() override { unlock_all(); }
    LinuxInstallLock(const LinuxInstallLock&) = delete;
    LinuxInstallLock& operator=(const LinuxInstallLock&) = delete;

    LockTry try_lock(const std::string& ibd) override;
    void unlock_all() override;

private:
    // A descriptor per file held, and the file it is, read once when taken:
    // a look at one path weighs one file's identity, not that of all held.
    struct Held {
        int fd;
        dev_t device;
        ino_t inode;
    };
    std::vector<Held> held_;
};

} // namespace varnwick
