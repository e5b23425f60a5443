#pragma once
// Steam's libraries on a Linux machine: Steam's roots below the home (each
// kind of install keeps its own), and the library folders that each root's
// libraryfolders.vdf lists, as Steam's writers leave them.
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {

inline constexpr const char* steam_app_id = "6920";

struct SteamLibrary {
    std::filesystem::path path;
    bool lists_the_game = false; // its libraryfolders.vdf entry has app 6920 in "apps"
};

// Steam's roots below `home` that are there, each once by its resolved path:
// ~/.steam/steam and ~/.steam/root (the links Steam's start script makes),
// ~/.local/share/Steam, Debian's ~/.steam/debian-installation, the Flatpak's
// and the snap's two homes. Each root is a library, followed by the libraries
// its steamapps/libraryfolders.vdf lists (steamapps in any letter case; its
// copy in config/ when that one is missing), in the order first met, each
// once. A listed path that is missing as written but there in another letter
// case is taken so, and noted; a file that does not parse is noted with its
// reason. None without a home.
std::vector<SteamLibrary> steam_libraries(const std::filesystem::path& home,
                                          std::vector<std::string>& notes);

// Why a library cannot hold the game, to follow its name in a note: "is not
// there", or "is an empty folder" for one where removable drives are mounted,
// each with a hint where a drive taken out explains it ("is the SD card in?");
// empty when the library is there to look in.
std::string unreachable_library(const std::filesystem::path& library);

} // namespace varnwick
