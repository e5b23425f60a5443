#pragma once
// An IBD opened through the C library in binary mode, without the library's
// own buffering: the table walk reads large blocks itself and each name write
// must reach the system at once, so that a failure shows at the write.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace varnwick {

// The reason given when a file that may not be written is opened for writing.
inline constexpr std::string_view read_only_reason = "the file is read-only";

class BinaryFile {
public:
    // `mode` is "rb" or "r+b". Outside Windows a backslash in `path` is read
    // as a separator, since the game's paths are spelled with backslashes.
    // "r+b" refuses a read-only file (see read_only_reason).
    BinaryFile(const std::string& path, const char* mode);

    bool is_open() const { return file_ != nullptr; }
    // The system's words for the last failure (opening, reading or writing).
    const std::string& reason() const { return reason_; }

    // Reads until `size` bytes are in or the file ends; fewer means the end of
    // the file or a failure, which failed() tells apart.
    std::size_t read(char* into, std::size_t size);
    bool failed() const { return failed_; }

    // Writes `bytes` at `offset` and hands them to the system.
    bool write_at(long offset, std::string_view bytes);

private:
    void fail();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    bool failed_ = false;
    std::string reason_;
};

} // namespace varnwick
