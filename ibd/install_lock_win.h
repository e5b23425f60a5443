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
    std::vector<win::KernelHandle> held_; // a handle per file held
};

} // namespace varnwick
