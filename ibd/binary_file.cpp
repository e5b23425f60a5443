#include "ibd/binary_file.h"

#include "ibd/held_write_hook.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace varnwick {

namespace {

// errno and, on Windows, the system's own code, cleared before each call
// whose failure is told: the C library sets them only when a call fails.
void clear_errors() {
    errno = 0;
#ifdef _WIN32
    _doserrno = 0;
#endif
}

// The C library gives EACCES for sharing violations and locks too; only the
// system's own code tells a denied access apart on Windows.
bool access_was_denied() {
#ifdef _WIN32
    constexpr unsigned long error_access_denied = 5; // ERROR_ACCESS_DENIED
    return _doserrno == error_access_denied;
#else
    return errno == EACCES || errno == EPERM;
#endif
}

// fseek takes a long, which has 32 bits on Windows.
int seek_to(std::FILE* file, std::uint64_t offset) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET);
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET);
#endif
}

} // namespace

BinaryFile::BinaryFile(const std::string& path, const char* mode) {
    // Root, and Wine run as root, open a read-only file for writing all the
    // same; the mark is the user's word that the file stays as it is.
    if (std::strchr(mode, '+') != nullptr && marked_read_only(path)) {
        failed_ = true;
        reason_ = read_only_reason;
        return;
    }
    clear_errors();
    file_.reset(std::fopen(path.c_str(), mode));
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
    access_denied_ = access_was_denied();
}

std::size_t BinaryFile::read(char* into, std::size_t size) {
    clear_errors();
    const std::size_t got = std::fread(into, 1, size, file_.get());
    if (got < size && std::ferror(file_.get())) {
        fail();
    }
    return got;
}

bool BinaryFile::write_at(std::uint64_t offset, std::string_view bytes) {
    clear_errors();
    if (seek_to(file_.get(), offset) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() ||
        std::fflush(file_.get()) != 0) {
        fail();
        return false;
    }
    after_name_write();
    return true;
}

bool marked_read_only(const std::string& path) {
    namespace fs = std::filesystem;
    // Windows gives a read-only file no write bit and any other file all
    // three; Wine shows a file read-only exactly when none of the three is
    // set, whoever owns it and whoever asks (docs/wine-file-attributes.md).
    constexpr auto write_bits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code error;
    const auto status = fs::status(path, error);
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & write_bits) == fs::perms::none;
}

std::unique_ptr<IbdFile> open_binary_file(const std::string& path, const char* mode) {
    return std::make_unique<BinaryFile>(path, mode);
}

} // namespace varnwick
