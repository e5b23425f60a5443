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
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = static_cast<off_t>(install_lock_offset);
    byte.l_len = 1;
    struct stat file {};
    const bool known = ::fstat(fd, &file) == 0;
    if (::fcntl(fd, F_OFD_SETLK, &byte) == 0) {
        held_.push_back({fd, known ? file.st_dev : dev_t{}, known ? file.st_ino : ino_t{}});
        return LockTry::taken;
    }
    const int error = errno;
    // Two descriptions of one file conflict also within one process: a file
    // held already under another name is this run's own.
    const bool own = known && std::any_of(held_.begin(), held_.end(), [&](const Held& held) {
                         return held.device == file.st_dev && held.inode == file.st_ino;
                     });
    ::close(fd);
    if (own) {
        return LockTry::taken;
    }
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
