/*
 * Asks stat() about the paths one by one and gives back a stamp for each, in the order given,
 * repeated paths included.
 */
#include "checklist/file_stamper_linux.h"

#include <sys/stat.h>

namespace varnwick {
namespace {

std::int64_t nanoseconds(const timespec& time) {
    // The cast comes first so that the product is worked out in 64 bits: 2 s and 5 ns give
    // 2'000'000'005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::vector<FileStamp> LinuxFileStamper::stamp(const std::vector<std::string>& files) {
    std::vector<FileStamp> stamps;
    stamps.reserve(files.size());
    for (const auto& file : files) {
        struct stat status {};
        FileStamp stamp;
        // Any failure, not just a missing file, leaves the stamp at its defaults.
        if (::stat(file.c_str(), &status) == 0) {
            stamp.found = true;
            stamp.size = static_cast<std::uint64_t>(status.st_size);
            stamp.modified = nanoseconds(status.st_mtim);
            stamp.changed = nanoseconds(status.st_ctim);
            stamp.volume = static_cast<std::uint64_t>(status.st_dev);
            stamp.file_id = static_cast<std::uint64_t>(status.st_ino);
        }
        stamps.push_back(stamp);
    }
    return stamps;
}

} // namespace varnwick
