#pragma once
// One scratch file per fuzzing process, in the system's temporary folder,
// used again by every run and removed when the process ends.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace fuzzing {

class process_file {
public:
    explicit process_file(std::string_view extension)
        : path_((std::filesystem::temp_directory_path() /
                 ("varnwick-fuzz-" + std::to_string(getpid()) + std::string(extension)))
                    .string()) {}
    ~process_file() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    process_file(const process_file&) = delete;
    process_file& operator=(const process_file&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace fuzzing
