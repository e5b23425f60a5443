#pragma once
// Where a Linux program finds the game when it is not told: the environment,
// the game's registry value in a Wine or Proton prefix, the game's folder in a
// Steam library. Every place comes from the three texts below, so that tests
// never read the real user's files.
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {

inline constexpr const char* game_folder_variable = "VARNWICK_GAME";
inline constexpr const char* steam_app_id = "6920";

struct DiscoveryPlaces {
    std::string game_variable; // VARNWICK_GAME, empty when unset
    std::string wine_prefix;   // WINEPREFIX, empty when unset
    std::string home;          // HOME; empty: no home is looked in
};

struct GameDiscovery {
    std::filesystem::path folder; // empty when the game was not found
    std::string source;           // how it was found, for the user
    std::string windows_path;     // the registry value, when a prefix named the folder
    // What was looked at and passed over, and files that did not parse.
    std::vector<std::string> notes;

    bool found() const { return !folder.empty(); }
};

GameDiscovery discover_game(const DiscoveryPlaces& places);

// Steam's homes below `home` (the usual, the older and the Flatpak one), then
// each one's library folders from steamapps/libraryfolders.vdf; each once.
std::vector<std::filesystem::path> steam_libraries(const std::filesystem::path& home,
                                                   std::vector<std::string>& notes);

// A Windows path ("C:\Games\...") as a Linux path through the prefix's drive
// letters (dosdevices, else drive_c for C:), each part matched without regard
// to letter case. Empty when it leads to no existing folder; why goes to notes.
std::filesystem::path linux_path_in_prefix(const std::filesystem::path& prefix,
                                           const std::string& windows_path,
                                           std::vector<std::string>& notes);

} // namespace varnwick
