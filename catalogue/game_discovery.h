#pragma once
// Where a Linux program finds the game when it is not told: the environment,
// the game's registry value in a Wine prefix, the game's folder in a Steam
// library, the registry of a Proton prefix there, then the prefixes of the
// other launchers (Heroic, Lutris, Bottles) and the game folders their files
// name. Every place comes from the texts below, so that tests never read the
// real user's files.
#include "catalogue/steam_libraries.h"

#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {

inline constexpr const char* game_folder_variable = "VARNWICK_GAME";

struct DiscoveryPlaces {
    std::string game_variable; // VARNWICK_GAME, empty when unset
    std::string wine_prefix;   // WINEPREFIX, empty when unset
    std::string home;          // HOME; empty: no home is looked in
    std::string game_option;   // --game, which comes before everything; empty when not given
};

enum class DiscoveryProblem {
    none,                      // found
    not_found,                 // no place led to the game
    named_folder_missing,      // --game or VARNWICK_GAME names nothing that exists
    named_folder_not_the_game, // ... or a folder without Content/DX2/Maps
    several_libraries,         // Steam libraries that libraryfolders.vdf does not tell apart
};

struct GameDiscovery {
    std::filesystem::path folder; // empty when the game was not found
    std::string source;           // how it was found (or which name was wrong), for the user
    std::string windows_path;     // the registry value, when a prefix named the folder
    // <library>/steamapps/compatdata/6920/pfx of the Steam library that holds
    // the game, there or not yet; empty when the game lies in no library.
    std::filesystem::path proton_prefix;
    DiscoveryProblem problem = DiscoveryProblem::not_found;
    std::filesystem::path named;      // the folder that --game or VARNWICK_GAME names
    std::filesystem::path game_above; // the game's folder above `named`, when there is one
    std::vector<std::filesystem::path> candidates; // the game's folders, several libraries
    // The places looked at and why each did not serve, one line each, and
    // the stale registry values passed over.
    std::vector<std::string> notes;

    bool found() const { return !folder.empty(); }
};

GameDiscovery discover_game(const DiscoveryPlaces& places);

// Whether `folder` holds Content/DX2/Maps, in any letter case.
bool is_game_folder(const std::filesystem::path& folder);

} // namespace varnwick
