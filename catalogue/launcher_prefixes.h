#pragma once
// The Wine prefixes of the launchers that run GOG and other non-Steam copies
// on Linux and the Steam Deck: Heroic, Lutris and Bottles, each also as a
// Flatpak. First the prefixes their game configurations name, then those in
// their default places; each once.
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {

struct LauncherPrefix {
    std::filesystem::path prefix; // may be missing: a configuration can name a removed one
    std::string place;            // "Heroic prefix", "Lutris prefix", "Bottles bottle"
    std::string named_in;         // the configuration file that names it; empty for a default
};

struct Launcher {
    std::string name;                     // "Heroic", "Lutris", "Bottles"
    std::string absent;                   // why it counts as not installed; empty when it is
    std::vector<LauncherPrefix> prefixes; // in the order they are to be looked in
};

// The three launchers in that order, each with its prefixes below `home`;
// none without a home.
std::vector<Launcher> launchers(const std::filesystem::path& home);

} // namespace varnwick
