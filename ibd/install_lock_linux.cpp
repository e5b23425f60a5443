#include "ibd/install_lock_linux.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnwick {
namespace {

// A descriptor per IBD held: an install with more maps than the soft limit
// of open files lets through must not pass its last ones over as unlockable.
bool raise_open_file_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) {
        return false;
    }
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

int open_for_writing(const std::string& ibd) {
    // The path on disk, as the walk opens it: a backslash is a byte of a name.
    const int fd = ::open(ibd.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EMFILE && raise_open_file_limit()) {
        return ::open(ibd.c_str(), O_RDWR | O_CLOEXEC);
    }
    return fd;
}

} // namespace

LockTry LinuxInstallLock::try_lock(const std::string& ibd) {
    const int fd = open_for_writing(ibd);
    if (fd < 0) {
        return LockTry::not_lockable;
    }
    struct stat file {};
    if (::fstat(fd, &file) != 0) {
        ::close(fd);
        return LockTry::not_lockable;
    }
    // Two descriptions of one file conflict also within one process.
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& held) {
            return held.device == file.st_dev && held.inode == file.st_ino;
        })) {
        ::close(fd);
        return LockTry::taken;
    }
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = static_cast<off_t>(install_lock_offset);
    byte.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &byte) == 0) {
        held_.push_back({fd, file.st_dev, file.st_ino});
        return LockTry::taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EAGAIN || error == EACCES ? LockTry::held : LockTry::not_lockable;
}

// Closing a lock's descriptor, its only one, ends the lock.
void LinuxInstallLock::unlock_all() {
    for (const Held& held : held_) {
        ::close(held.fd);
    }
    held_.clear();
}

} // namespace varnwick
