#pragma once
// The install's lock of the Windows program.
#include "ibd/install_lock.h"
#include "win32/handles_win.h"

namespace varnwick {

// LockFileEx on the lock byte, through a handle that shares everything, so
// that the program's own opens of the file (and anyone's reads) still work.
class WinInstallLock final : public InstallLock {
public:
    WinInstallLock() = default;
    ~WinInstallLock() override { unlock(); }
    WinInstallLock(const WinInstallLock&) = delete;
    WinInstallLock& operator=(const WinInstallLock&) = delete;

    LockTry try_lock(const std::string& ibd) override;
    void unlock() override;

private:
    win::KernelHandle file_;
};

} // namespace varnwick
