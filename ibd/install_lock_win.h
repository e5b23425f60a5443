#pragma once
// The install's lock of the Windows program.
#include "ibd/install_lock.h"
#include "win32/handles_win.h"

#include <vector>

namespace varnwick {

// LockFileEx on each lock byte, through a handle that shares everything, so
// that the program's own opens of the file (and anyone's reads) still work.
class WinInstallLock final : public InstallLock {
public:
    WinInstallLock() = default;
    ~WinInstallLock() override { unlock_all(); }
    WinInstallLock(const WinInstallLock&) = delete;
    WinInstallLock& operator=(const WinInstallLock&) = delete;

    LockTry try_lock(const std::string& ibd) override;
    void unlock_all() override;

private:
    // A handle per file held, and the file it is, read once when taken: a
    // look at one path weighs one file's identity, not that of all held.
    struct Held {
        win::KernelHandle handle;
        DWORD volume;
        DWORD index_high;
        DWORD index_low;
    };
    std::vector<Held> held_;
};

} // namespace varnwick
