#pragma once
// Which Presets.ini the Linux program reads when --presets does not name one:
// the current folder's, the program's own folder's, then the user's
// configuration folder's. Every place comes from PresetPlaces, so that tests
// never read the real user's files.
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick::linux_cli {

struct PresetPlaces {
    std::filesystem::path current_folder;
    std::filesystem::path program_folder; // empty when it is not known
    std::string config_home;              // XDG_CONFIG_HOME, empty when unset
    std::string home;                     // HOME, empty when unset
};

struct PresetFileChoice {
    std::filesystem::path path; // empty: no preset file was found
    std::string how;            // why this one, for the player: "in the current folder"
    bool named = false;         // named by --presets
    std::vector<std::filesystem::path> looked_at; // in search order
};

// `named` is the --presets value, empty when it was not given: then the
// first of the places that holds something named Presets.ini (a file that
// cannot be read is still chosen, so that the player hears of it). A
// relative XDG_CONFIG_HOME is passed over, as the XDG rules ask; without it
// the place is ~/.config, and without HOME there is none.
PresetFileChoice choose_preset_file(const std::string& named, const PresetPlaces& places);

} // namespace varnwick::linux_cli
