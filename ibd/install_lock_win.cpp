#include "ibd/install_lock_win.h"

namespace varnwick {
namespace {

OVERLAPPED lock_byte_place() {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(install_lock_offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(install_lock_offset >> 32);
    return place;
}

} // namespace

LockTry WinInstallLock::try_lock(const std::string& ibd) {
    unlock();
    const HANDLE opened = CreateFileA(ibd.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return LockTry::not_lockable;
    }
    win::KernelHandle file(opened);
    OVERLAPPED place = lock_byte_place();
    if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &place)) {
        file_ = std::move(file);
        return LockTry::taken;
    }
    return GetLastError() == ERROR_LOCK_VIOLATION ? LockTry::held : LockTry::not_lockable;
}

// Closing the handle would end the lock too; unlocking first makes it end
// at once rather than when the system gets round to the handle.
void WinInstallLock::unlock() {
    if (file_) {
        OVERLAPPED place = lock_byte_place();
        UnlockFileEx(file_.get(), 0, 1, 0, &place);
        file_.reset();
    }
}

} // namespace varnwick
