/*
 * Looks for the game's folder in a fixed order and stops at the first source that yields one: the
 * environment variable, the registry of the Wine prefix, the registry of the game's Proton prefix
 * in each Steam library, then the app manifest in each library. One GameDiscovery is handed down
 * through the search; a helper that fails returns an empty path, with or without a note, and the
 * search moves on. The source text is set only when a folder is returned, so it does not describe
 * a place that was passed over.
 */
#include "catalogue/game_discovery.h"

#include "catalogue/case_path.h"
#include "catalogue/game_root.h"
#include "catalogue/vdf_reader.h"
#include "catalogue/wine_registry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

namespace {

// The installer is 32-bit: on a 64-bit prefix it writes the 32-bit view.
constexpr std::array<const char*, 2> registry_views = {
    "Software\\Wow6432Node\\Ion Storm\\Deus Ex - Invisible War",
    "Software\\Ion Storm\\Deus Ex - Invisible War"};

// An error, such as a parent that may not be entered, counts as no folder; the overload without an
// error code would throw and end the search.
bool is_folder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The file's bytes; none when it is not there. A file that is there but cannot
// be read is noted.
std::optional<std::string> read_text(const fs::path& path, std::vector<std::string>& notes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit of bytes, not of in, so it comes back as empty text and not
    // as unreadable.
    if (!in) {
        notes.push_back(path.string() + ": could not be read");
        return std::nullopt;
    }
    return bytes.str();
}

// Links in the existing part of the path are resolved, so a link and its target give the same key.
// The key serves comparison only and is not shown to the user.
fs::path same_folder_key(const fs::path& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

// keys[i] belongs to folders[i], so both lists must grow together. The first spelling is kept:
// when .steam/steam links to .local/share/Steam, the folder stays listed as .steam/steam.
void add_once(std::vector<fs::path>& folders, std::vector<fs::path>& keys, const fs::path& folder) {
    const fs::path key = same_folder_key(folder);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
        folders.push_back(folder);
    }
}

// Missing and ambiguous both give an empty path, but only ambiguity leaves a note; a library
// without the part asked for is passed over quietly.
fs::path below(const fs::path& base, std::initializer_list<std::string> parts,
               std::vector<std::string>& notes) {
    const CaseResolution found = resolve_without_case(base, std::vector<std::string>(parts));
    if (!found.ambiguity.empty()) {
        notes.push_back("passed over, since two names differ only in letter case: " +
                        found.ambiguity);
    }
    return found.found() ? *found.path : fs::path();
}

// The game's folder from the registry of one prefix, when it names one.
fs::path from_prefix(const fs::path& prefix, GameDiscovery& discovery) {
    const fs::path file = prefix / "system.reg";
    const auto text = read_text(file, discovery.notes);
    if (!text) {
        return {};
    }
    // A view that lacks the value, or whose value leads to no folder, gives way to the next one.
    // In the second case linux_path_in_prefix has already noted why.
    for (const char* view : registry_views) {
        const RegistryLookup lookup = read_registry_string(*text, view, game_root_value);
        // Both views are read from the same text, so a parse error ends the lookup for this
        // prefix.
        if (!lookup.ok()) {
            discovery.notes.push_back(file.string() + " does not parse: " + lookup.error);
            return {};
        }
        if (!lookup.value) {
            continue;
        }
        const std::string windows_path = setting_text(*lookup.value);
        fs::path folder = linux_path_in_prefix(prefix, windows_path, discovery.notes);
        if (!folder.empty()) {
            discovery.windows_path = windows_path;
            discovery.source = "the registry of the Wine prefix " + prefix.string() + " (" +
                               game_root_value + " = " + windows_path + ")";
            return folder;
        }
    }
    return {};
}

// Goes from the library to steamapps, reads the app's manifest there and looks for its installdir
// below common. A library without the manifest returns quietly; a manifest that is there but leads
// nowhere leaves a note.
fs::path from_manifest(const fs::path& library, GameDiscovery& discovery) {
    const fs::path steamapps = below(library, {"steamapps"}, discovery.notes);
    if (steamapps.empty()) {
        return {};
    }
    const fs::path file = steamapps / ("appmanifest_" + std::string(steam_app_id) + ".acf");
    const auto text = read_text(file, discovery.notes);
    if (!text) {
        return {};
    }
    const VdfDocument manifest = read_vdf(*text);
    const VdfEntry* app = manifest.find("AppState");
    const VdfEntry* folder_name = app != nullptr ? app->find("installdir") : nullptr;
    // The name must be a single part: "DXIW" gives one, an empty name none, and "../../x" three,
    // which is refused before it is used as a path.
    if (!manifest.ok() || folder_name == nullptr || folder_name->is_block ||
        path_parts(folder_name->value).size() != 1) {
        discovery.notes.push_back(
            file.string() + " does not parse: " +
            (manifest.ok() ? "no AppState block with an installdir name" : manifest.error));
        return {};
    }
    const fs::path folder = below(steamapps, {"common", folder_name->value}, discovery.notes);
    // The match on disk may also be a plain file, hence the second test.
    if (folder.empty() || !is_folder(folder)) {
        discovery.notes.push_back(file.string() + " names the folder common/" + folder_name->value +
                                  ", which is not there");
        return {};
    }
    discovery.source =
        "the Steam library " + library.string() + " (" + file.filename().string() + ")";
    return folder;
}

} // namespace

// For "C:\Games\DX" the drive is dosdevices/c: and the rest splits into Games and DX, each matched
// on disk. A bare "C:" has no parts and gives the drive folder itself.
fs::path linux_path_in_prefix(const fs::path& prefix, const std::string& windows_path,
                              std::vector<std::string>& notes) {
    const auto unusable = [&](const std::string& why) {
        notes.push_back("the registry of " + prefix.string() + " names \"" + windows_path + "\", " +
                        why);
        return fs::path();
    };
    // The length is tested before the characters are read. The cast is needed because isalpha is
    // undefined for a negative char.
    if (windows_path.size() < 2 || windows_path[1] != ':' ||
        !std::isalpha(static_cast<unsigned char>(windows_path[0]))) {
        return unusable("which is no path on a drive");
    }
    const char letter =
        static_cast<char>(std::tolower(static_cast<unsigned char>(windows_path[0])));
    // The links in dosdevices carry lower-case letters, so the letter is folded before the name is
    // built.
    fs::path drive = prefix / "dosdevices" / (std::string(1, letter) + ":");
    // Only C: has a second place to look. Any other letter without its link leaves drive empty and
    // ends in the note below.
    if (!is_folder(drive)) {
        drive = letter == 'c' ? prefix / "drive_c" : fs::path();
    }
    if (drive.empty() || !is_folder(drive)) {
        return unusable("but the prefix has no drive " + std::string(1, windows_path[0]) + ":");
    }
    const CaseResolution found = resolve_without_case(drive, path_parts(windows_path.substr(2)));
    if (!found.ambiguity.empty()) {
        return unusable("where two names differ only in letter case: " + found.ambiguity);
    }
    if (!found.found() || !is_folder(*found.path)) {
        return unusable("which is not there");
    }
    return *found.path;
}

std::vector<fs::path> steam_libraries(const fs::path& home, std::vector<std::string>& notes) {
    std::vector<fs::path> homes;
    std::vector<fs::path> home_keys;
    if (home.empty()) {
        return {}; // not the current folder
    }
    for (const fs::path& steam :
         {home / ".steam" / "steam", home / ".local" / "share" / "Steam",
          home / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam"}) {
        if (is_folder(steam)) {
            add_once(homes, home_keys, steam);
        }
    }
    std::vector<fs::path> libraries;
    std::vector<fs::path> library_keys;
    // The home itself is added before its list is read, so it counts as a library even when
    // libraryfolders.vdf is missing or broken. The list may name it again; add_once drops the
    // repeat.
    for (const auto& steam : homes) {
        add_once(libraries, library_keys, steam);
        const fs::path file = steam / "steamapps" / "libraryfolders.vdf";
        const auto text = read_text(file, notes);
        if (!text) {
            continue;
        }
        const VdfDocument folders = read_vdf(*text);
        const VdfEntry* list = folders.find("libraryfolders");
        if (!folders.ok() || list == nullptr || !list->is_block) {
            notes.push_back(file.string() + " does not parse: " +
                            (folders.ok() ? "no libraryfolders block" : folders.error));
            continue;
        }
        for (const auto& entry : list->block) {
            // Numbered entries: a block with a "path" now, the path itself in
            // Steam's older files.
            if (entry.key.empty() || !std::all_of(entry.key.begin(), entry.key.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            const VdfEntry* path = entry.is_block ? entry.find("path") : &entry;
            if (path != nullptr && !path->is_block && !path->value.empty()) {
                // Whether the folder exists is not asked: a library on a drive that is not mounted
                // stays in the list, and the lookups below it then find nothing.
                add_once(libraries, library_keys, fs::path(path->value));
            }
        }
    }
    return libraries;
}

GameDiscovery discover_game(const DiscoveryPlaces& places) {
    GameDiscovery discovery;
    if (!places.game_variable.empty()) {
        // Taken as it stands, without a look at the disk, and nothing else is searched.
        discovery.folder = places.game_variable;
        discovery.source = std::string("the environment variable ") + game_folder_variable;
        return discovery;
    }
    // Wine's own default when WINEPREFIX is not set.
    const fs::path wine_prefix = !places.wine_prefix.empty() ? fs::path(places.wine_prefix)
                                 : !places.home.empty()      ? fs::path(places.home) / ".wine"
                                                             : fs::path();
    // With neither a prefix nor a home the lookup is skipped; an empty prefix would make
    // system.reg a name in the current folder.
    if (fs::path folder = wine_prefix.empty() ? fs::path() : from_prefix(wine_prefix, discovery);
        !folder.empty()) {
        discovery.folder = folder;
        return discovery;
    }
    const auto libraries = steam_libraries(places.home, discovery.notes);
    // Every Proton prefix is tried before any manifest, so a registry value in the second library
    // wins over a manifest in the first. The libraries are collected once for both loops, which
    // keeps their notes from appearing twice.
    for (const auto& library : libraries) {
        const fs::path prefix =
            below(library, {"steamapps", "compatdata", steam_app_id, "pfx"}, discovery.notes);
        if (prefix.empty()) {
            continue;
        }
        if (fs::path folder = from_prefix(prefix, discovery); !folder.empty()) {
            discovery.folder = folder;
            return discovery;
        }
    }
    for (const auto& library : libraries) {
        if (fs::path folder = from_manifest(library, discovery); !folder.empty()) {
            discovery.folder = folder;
            return discovery;
        }
    }
    discovery.notes.push_back(
        std::string(game_folder_variable) + " is not set; no registry value " + game_root_value +
        " led to the game in the Wine prefix " + wine_prefix.string() + " or in " +
        std::to_string(libraries.size()) + " Steam librar" + (libraries.size() == 1 ? "y" : "ies") +
        " below " + places.home + ", and no Steam library holds appmanifest_" + steam_app_id +
        ".acf with its folder");
    return discovery;
}

} // namespace varnwick
