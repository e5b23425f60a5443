#include "ibd/install_lock_linux.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace varnwick {

LockTry LinuxInstallLock::try_lock(const std::string& ibd) {
    unlock();
    // The path on disk, as the walk opens it: a backslash is a byte of a name.
    const int fd = ::open(ibd.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return LockTry::not_lockable;
    }
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = static_cast<off_t>(install_lock_offset);
    byte.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &byte) == 0) {
        fd_ = fd;
        return LockTry::taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EAGAIN || error == EACCES ? LockTry::held : LockTry::not_lockable;
}

// Closing the descriptor, its only one, ends the lock.
void LinuxInstallLock::unlock() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace varnwick
