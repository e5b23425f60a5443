#pragma once
// Where the launchers that run GOG and other non-Steam copies on Linux and the
// Steam Deck keep a game: Heroic, Lutris and Bottles, each also as a Flatpak.
// First the Wine prefixes their files name, then those in their default
// places, each once; then the game folders their files name directly, for a
// copy whose setup wrote no registry value.
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {

struct LauncherPrefix {
    std::filesystem::path prefix; // may be missing: a configuration can name a removed one
    std::string place;            // "Heroic prefix", "Lutris prefix", "Bottles bottle"
    std::string named_in;         // the configuration file that names it; empty for a default
};

// A folder that a launcher's file names as a game's, whichever game: the
// search decides whether it is this one.
struct LauncherGameFolder {
    std::filesystem::path folder; // as the file names it; the System folder's parent for an exe
    std::string named_by;         // "the install_path in <file>", for the player
};

struct Launcher {
    std::string name;                     // "Heroic", "Lutris", "Bottles"
    std::string absent;                   // why it counts as not installed; empty when it is
    std::vector<LauncherPrefix> prefixes; // in the order they are to be looked in
    std::vector<LauncherGameFolder> game_folders; // in file order, each once
    // Its files that could not be read or do not parse, each with why.
    std::vector<std::string> notes;
};

// The three launchers in that order, each with its prefixes below `home`;
// none without a home.
std::vector<Launcher> launchers(const std::filesystem::path& home);

} // namespace varnwick
