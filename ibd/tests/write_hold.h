#pragma once
// Keeps a file from being written while it lives, the way the running game
// holds its IBDs: on Windows a handle that lets others read but not write,
// elsewhere the file's write permissions taken away, which the program honours
// also when it runs as root.
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

namespace varnwick::testing {

class WriteHold {
public:
    explicit WriteHold(const std::filesystem::path& file) : file_(file) {
#ifdef _WIN32
        fd_ = _wsopen(file.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYWR);
#else
        std::filesystem::permissions(file, write_bits, std::filesystem::perm_options::remove);
#endif
    }
    ~WriteHold() {
#ifdef _WIN32
        if (fd_ >= 0) {
            _close(fd_);
        }
#else
        std::filesystem::permissions(file_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
#endif
    }
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

private:
    std::filesystem::path file_;
#ifdef _WIN32
    int fd_ = -1;
#else
    static constexpr auto write_bits = std::filesystem::perms::owner_write |
                                       std::filesystem::perms::group_write |
                                       std::filesystem::perms::others_write;
#endif
};

} // namespace varnwick::testing
