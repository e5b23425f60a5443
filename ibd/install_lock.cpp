#include "ibd/install_lock.h"

#include "ibd/binary_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace varnwick {
namespace {

struct Found {
    LockTry result = LockTry::not_lockable;
    std::string file;
};

// Every candidate in list order until one is taken or held; the list is
// looked through again at each try, so a file that became lockable meanwhile
// (the game let go of it) is found where the other run finds it.
Found try_install_lock(InstallLock& lock, const std::vector<std::string>& ibd_files) {
    for (const auto& ibd : ibd_files) {
        if (marked_read_only(ibd)) {
            continue;
        }
        const LockTry result = lock.try_lock(ibd);
        if (result != LockTry::not_lockable) {
            return {result, ibd};
        }
    }
    return {};
}

} // namespace

std::chrono::milliseconds lock_wait_bound_from_environment() {
    const char* text = std::getenv(lock_wait_variable);
    if (text == nullptr) {
        return install_lock_wait_bound;
    }
    long long milliseconds = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, milliseconds);
    if (error != std::errc{} || stop != end || milliseconds < 0 ||
        milliseconds >= install_lock_wait_bound.count()) {
        return install_lock_wait_bound;
    }
    return std::chrono::milliseconds(milliseconds);
}

InstallLockHold::InstallLockHold(InstallLock& lock, const std::vector<std::string>& ibd_files,
                                 LockWaiting& waiting, std::chrono::milliseconds bound)
    : lock_(lock) {
    Found found = try_install_lock(lock, ibd_files);
    if (found.result == LockTry::held) {
        waiting.show_lock_wait(true, bound);
        const auto give_up = waiting.now() + bound;
        while (found.result == LockTry::held && waiting.now() < give_up) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(give_up - waiting.now());
            waiting.pause(std::clamp(left, std::chrono::milliseconds{1}, install_lock_retry));
            found = try_install_lock(lock, ibd_files);
        }
        waiting.show_lock_wait(false, bound);
    }
    file_ = std::move(found.file);
    held_ = found.result == LockTry::taken;
    taken_ = found.result != LockTry::held;
}

InstallLockHold::~InstallLockHold() {
    release();
}

void InstallLockHold::release() {
    if (held_) {
        lock_.unlock();
        held_ = false;
    }
}

} // namespace varnwick
