/*
 * Picks one preset file path and records how it was found and which paths were tried. A path given
 * by the caller is taken at once, without a look at the disk; otherwise candidate folders are
 * listed by priority and the first one with a matching entry wins. Nothing is opened here, so a
 * chosen file may still fail to be read.
 */
#include "linux/preset_search.h"

#include "linux/options.h"

#include <system_error>

namespace varnwick::linux_cli {

namespace fs = std::filesystem;

PresetFileChoice choose_preset_file(const std::string& named, const PresetPlaces& places) {
    PresetFileChoice choice;
    if (!named.empty()) {
        choice.path = named;
        choice.how = "named by --presets";
        choice.named = true;
        choice.looked_at = {choice.path};
        return choice;
    }
    struct Place {
        fs::path folder;
        std::string how;
    };
    std::vector<Place> places_in_order{{places.current_folder, "in the current folder"}};
    if (!places.program_folder.empty()) {
        places_in_order.push_back({places.program_folder, "in the program's folder"});
    }
    // An absolute config_home rules out ~/.config, even if it holds no preset file.
    if (!places.config_home.empty() && fs::path(places.config_home).is_absolute()) {
        places_in_order.push_back(
            {fs::path(places.config_home) / "varnwick", "in $XDG_CONFIG_HOME/varnwick"});
    } else if (!places.home.empty()) {
        places_in_order.push_back(
            {fs::path(places.home) / ".config" / "varnwick", "in ~/.config/varnwick"});
    }
    for (const auto& place : places_in_order) {
        const fs::path path = place.folder / default_presets_file;
        bool seen = false;
        // Compares the folders on disk, not their spelling, so one reached through a symbolic link
        // is not tried twice. A failed comparison counts as different.
        for (const auto& earlier : choice.looked_at) {
            std::error_code error;
            seen = seen || fs::equivalent(earlier.parent_path(), place.folder, error);
        }
        if (seen) {
            continue;
        }
        choice.looked_at.push_back(path);
        std::error_code error;
        // symlink_status looks at the entry itself, so a dangling link is chosen too and ends the
        // search.
        if (fs::exists(fs::symlink_status(path, error))) {
            choice.path = path;
            choice.how = place.how;
            return choice;
        }
    }
    return choice;
}

} // namespace varnwick::linux_cli
