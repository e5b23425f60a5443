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

// `notes` gets one line for each launcher with nothing of it below `home`.
std::vector<LauncherPrefix> launcher_prefixes(const std::filesystem::path& home,
                                              std::vector<std::string>& notes);

} // namespace varnwick
