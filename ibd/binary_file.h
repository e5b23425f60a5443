#pragma once
// An IBD opened through the C library in binary mode, without the library's
// own buffering: the table walk reads large blocks itself and each name write
// must reach the system at once, so that a failure shows at the write.
#include "ibd/ibd_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace varnwick {

// The reason given when a file that may not be written is opened for writing.
inline constexpr std::string_view read_only_reason = "the file is read-only";

class BinaryFile final : public IbdFile {
public:
    // `mode` is "rb" or "r+b". `path` is the system's name of the file, taken
    // exactly: outside Windows a backslash is a byte of a name, so a front
    // end there hands over the path on disk, not the core's spelling.
    // "r+b" refuses a read-only file (see read_only_reason).
    BinaryFile(const std::string& path, const char* mode);

    bool is_open() const override { return file_ != nullptr; }
    const std::string& reason() const override { return reason_; }
    bool access_denied() const override { return access_denied_; }
    std::size_t read(char* into, std::size_t size) override;
    bool failed() const override { return failed_; }
    bool write_at(std::uint64_t offset, std::string_view bytes) override;

private:
    void fail();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    bool failed_ = false;
    std::string reason_;
    bool access_denied_ = false;
};

// Whether the IBD at `path` is marked read-only: the read-only attribute on
// Windows; elsewhere no write bit at all (owner, group or others), which is
// when Wine shows the file read-only to varnwick.exe, so that both programs
// pass over the same files. Such a file is never opened for writing.
bool marked_read_only(const std::string& path);

// Opens a BinaryFile: the walk's files, outside the tests.
std::unique_ptr<IbdFile> open_binary_file(const std::string& path, const char* mode);

} // namespace varnwick
