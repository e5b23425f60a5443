#include "linux/preset_file_linux.h"

#include "linux/windows_1252.h"
#include "presets/preset_file.h"

#include <cerrno>
#include <cstring>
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

std::string read_preset_file(State& state, const PresetFileChoice& file) {
    if (file.path.empty()) {
        return "";
    }
    errno = 0;
    if (import_presetS(state, file.path.string(), preset_file_in_1252)) {
        return "";
    }
    // The C library's open or read that failed left its errno.
    return std::strerror(errno != 0 ? errno : EIO);
}

} // namespace varnwick::linux_cli
