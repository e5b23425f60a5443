#include "ibd/binary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varnwick {

namespace {

std::string system_path(std::string path) {
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

} // namespace

BinaryFile::BinaryFile(const std::string& path, const char* mode) {
    errno = 0;
    file_.reset(std::fopen(system_path(path).c_str(), mode));
    if (!file_) {
        fail();
        return;
    }
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

void BinaryFile::fail() {
    failed_ = true;
    // Some C libraries leave errno alone on a failed stream call.
    reason_ = std::strerror(errno != 0 ? errno : EIO);
}

std::size_t BinaryFile::read(char* into, std::size_t size) {
    errno = 0;
    const std::size_t got = std::fread(into, 1, size, file_.get());
    if (got < size && std::ferror(file_.get())) {
        fail();
    }
    return got;
}

bool BinaryFile::write_at(long offset, std::string_view bytes) {
    errno = 0;
    if (std::fseek(file_.get(), offset, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() ||
        std::fflush(file_.get()) != 0) {
        fail();
        return false;
    }
    return true;
}

} // namespace varnwick
