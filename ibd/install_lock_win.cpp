#include "ibd/install_lock_win.h"

#include <algorithm>
#include <utility>

namespace varnwick {
namespace {

OVERLAPPED lock_byte_place() {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(install_lock_offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(install_lock_offset >> 32);
    return place;
}

bool same_file(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

} // namespace

LockTry WinInstallLock::try_lock(const std::string& ibd) {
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
        held_.push_back(std::move(file));
        return LockTry::taken;
    }
    if (GetLastError() != ERROR_LOCK_VIOLATION) {
        return LockTry::not_lockable;
    }
    // Two handles of one file conflict also within one process: a file held
    // already under another name is this run's own.
    const bool own = std::any_of(held_.begin(), held_.end(), [&](const win::KernelHandle& held) {
        return same_file(held.get(), file.get());
    });
    return own ? LockTry::taken : LockTry::held;
}

// Closing a handle would end its lock too; unlocking first makes it end at
// once rather than when the system gets round to the handle.
void WinInstallLock::unlock_all() {
    for (const win::KernelHandle& held : held_) {
        OVERLAPPED place = lock_byte_place();
        UnlockFileEx(held.get(), 0, 1, 0, &place);
    }
    held_.clear();
}

} // namespace varnwick
