#include "linux/preset_file_linux.h"

#include "presets/preset_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace varnwick::linux_cli {

PresetPlaces preset_places(std::string config_home, std::string home) {
    namespace fs = std::filesystem;
    std::error_code error;
    PresetPlaces places;
    places.current_folder = fs::current_path(error);
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        places.program_folder = program.parent_path();
    }
    places.config_home = std::move(config_home);
    places.home = std::move(home);
    return places;
}

namespace {

// Why the file is no file of presets, "" for a regular file or one that
// cannot be looked at (its open then tells why). A FIFO would block the
// open until something writes to it, and a device may never end; a folder
// fails at once when it is read.
std::string not_a_regular_file(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::status(path, error).type()) {
    case fs::file_type::fifo:
        return "it is a named pipe (FIFO), not a file";
    case fs::file_type::character:
    case fs::file_type::block:
        return "it is a device, not a file";
    case fs::file_type::socket:
        return "it is a socket, not a file";
    default:
        return "";
    }
}

} // namespace

std::string read_preset_file(State& state, const PresetFileChoice& file) {
    if (file.path.empty()) {
        return "";
    }
    if (std::string reason = not_a_regular_file(file.path); !reason.empty()) {
        return reason;
    }
    errno = 0;
    if (import_presetS(state, file.path.string())) {
        return "";
    }
    if (errno == EFBIG) {
        return "it is larger than " + std::to_string(max_preset_file_bytes >> 20) +
               " MiB, far more than a file of presets holds";
    }
    // The C library's open or read that failed left its errno.
    return std::strerror(errno != 0 ? errno : EIO);
}

} // namespace varnwick::linux_cli
