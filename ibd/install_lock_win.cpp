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

} // namespace

LockTry WinInstallLock::try_lock(const std::string& ibd) {
    const HANDLE opened = CreateFileA(ibd.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return LockTry::not_lockable;
    }
    win::KernelHandle file(opened);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file.get(), &info) != 0;
    OVERLAPPED place = lock_byte_place();
    if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &place)) {
        if (!known) {
            info = {};
        }
        held_.push_back(
            {std::move(file), info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow});
        return LockTry::taken;
    }
    if (GetLastError() != ERROR_LOCK_VIOLATION) {
        return LockTry::not_lockable;
    }
    // Two handles of one file conflict also within one process: a file held
    // already under another name is this run's own.
    const bool own = known && std::any_of(held_.begin(), held_.end(), [&](const Held& held) {
                         return held.volume == info.dwVolumeSerialNumber &&
                                held.index_high == info.nFileIndexHigh &&
                                held.index_low == info.nFileIndexLow;
                     });
    return own ? LockTry::taken : LockTry::held;
}

// Closing a handle would end its lock too; unlocking first makes it end at
// once rather than when the system gets round to the handle.
void WinInstallLock::unlock_all() {
    for (const Held& held : held_) {
        OVERLAPPED place = lock_byte_place();
        UnlockFileEx(held.handle.get(), 0, 1, 0, &place);
    }
    held_.clear();
}

} // namespace varnwick
