#include "catalogue/game_discovery.h"

#include "catalogue/ascii_case.h"
#include "catalogue/case_path.h"
#include "catalogue/disk_probe.h"
#include "catalogue/game_root.h"
#include "catalogue/launcher_prefixes.h"
#include "catalogue/vdf_reader.h"
#include "catalogue/wine_registry.h"

#include <cctype>
#include <optional>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

namespace {

constexpr const char* wow64_key = "Software\\Wow6432Node\\Ion Storm\\Deus Ex - Invisible War";
constexpr const char* plain_key = "Software\\Ion Storm\\Deus Ex - Invisible War";

// The keys of one prefix to look at, in order, and the one of them that is
// only noted, with why: it comes first, so that its note is there also when
// the next leads to the game.
struct RegistryViews {
    std::vector<const char*> keys;
    const char* passed_over = nullptr; // none
    const char* why = "";
};

// The game, its installer and varnwick.exe are 32-bit and open the plain
// key: a 64-bit prefix redirects them to Wow6432Node, a 32-bit one does not.
// A file too old to say its kind is read as before, the installer's view of
// a 64-bit prefix first.
RegistryViews registry_views(PrefixKind kind) {
    switch (kind) {
    case PrefixKind::win64:
        return {{plain_key, wow64_key},
                plain_key,
                " in the 64-bit view, which the 32-bit game and varnwick.exe do not read"};
    case PrefixKind::win32:
        return {{wow64_key, plain_key},
                wow64_key,
                " under Wow6432Node, which a 32-bit prefix never redirects to, so the game and "
                "varnwick.exe do not read it"};
    case PrefixKind::unknown:
        break;
    }
    return {{wow64_key, plain_key}};
}

const std::string manifest_name = "appmanifest_" + std::string(steam_app_id) + ".acf";

bool is_there(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// False for a folder that is there but cannot be listed (no permission).
bool can_list(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    return !error || !is_folder(folder);
}

// The path with every link resolved, as the player's file manager shows it
// (not through a prefix's dosdevices/z: link); as it is when that fails.
fs::path real_path(const fs::path& path) {
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical;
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

// <library>/steamapps/compatdata/6920/pfx, in the letter case on disk as far
// as it is there (older Steam wrote SteamApps).
fs::path proton_prefix_of(const fs::path& library) {
    return as_far_as_there(library, {"steamapps", "compatdata", steam_app_id, "pfx"});
}

// The library of a game folder <library>/steamapps/common/<name>; empty when
// the folder lies in none.
fs::path library_holding(const fs::path& folder) {
    const fs::path normal = folder.lexically_normal();
    const fs::path game = normal.has_filename() ? normal : normal.parent_path();
    const fs::path common = game.parent_path();
    const fs::path steamapps = common.parent_path();
    if (!equal_ignoring_ascii_case(common.filename().string(), "common") ||
        !equal_ignoring_ascii_case(steamapps.filename().string(), "steamapps")) {
        return {};
    }
    return steamapps.parent_path();
}

enum class PrefixPath { found, missing, not_the_game, unusable };

struct PrefixFolder {
    PrefixPath kind = PrefixPath::unusable;
    fs::path folder;
    std::string why; // for unusable
};

// A Windows path ("C:\Games\...") as a Linux path through the prefix's drive
// letters (dosdevices, else drive_c for C:), "." and ".." taken as Windows
// takes them, each part matched as Wine matches it.
PrefixFolder linux_path_in_prefix(const fs::path& prefix, const std::string& windows_path) {
    if (windows_path.size() < 2 || windows_path[1] != ':' ||
        !std::isalpha(static_cast<unsigned char>(windows_path[0]))) {
        return {PrefixPath::unusable, {}, "no path on a drive"};
    }
    const char letter =
        static_cast<char>(std::tolower(static_cast<unsigned char>(windows_path[0])));
    fs::path drive = prefix / "dosdevices" / (std::string(1, letter) + ":");
    if (!is_folder(drive)) {
        drive = letter == 'c' ? prefix / "drive_c" : fs::path();
    }
    if (drive.empty() || !is_folder(drive)) {
        return {PrefixPath::unusable,
                {},
                "the prefix has no drive " + std::string(1, windows_path[0]) + ":"};
    }
    const CaseResolution found =
        resolve_without_case(real_path(drive), normal_path_parts(windows_path.substr(2)));
    if (!found.ambiguity.empty()) {
        return {PrefixPath::unusable,
                {},
                "two names there differ only in letter case: " + found.ambiguity};
    }
    if (!found.found() || !is_folder(*found.path)) {
        return {PrefixPath::missing, {}, {}};
    }
    const fs::path folder = real_path(*found.path);
    return {is_game_folder(folder) ? PrefixPath::found : PrefixPath::not_the_game, folder, {}};
}

struct LibraryGame {
    SteamLibrary library;
    fs::path folder;
};

class Search {
public:
    explicit Search(const DiscoveryPlaces& places) : places_(places), home_(places.home) {}

    GameDiscovery run() {
        if (!places_.game_option.empty()) {
            return named(places_.game_option, "--game");
        }
        if (!places_.game_variable.empty()) {
            return named(places_.game_variable,
                         std::string("the environment variable ") + game_folder_variable);
        }
        note(std::string(game_folder_variable) + ": not set");
        if (home_.empty()) {
            note("HOME is not set, so no Wine prefix, Steam library or launcher below it was "
                 "looked in");
        }
        if (wine_prefix() || steam() || other_launchers()) {
            found_.problem = found_.candidates.empty() ? DiscoveryProblem::none
                                                       : DiscoveryProblem::several_libraries;
        }
        return found_;
    }

private:
    void note(std::string line) { found_.notes.push_back(std::move(line)); }

    void found_in_library(const fs::path& folder, const fs::path& library) {
        found_.folder = folder;
        found_.proton_prefix = proton_prefix_of(library);
    }

    GameDiscovery named(const fs::path& folder, const std::string& source) {
        found_.source = source;
        // A folder that cannot be looked into is taken as named: the catalogue
        // then says what stopped it, which "not the game's folder" would hide.
        if (is_game_folder(folder) || !can_list(folder)) {
            // Shown as the player's file manager shows it: absolute, no links;
            // a relative or linked folder names its library only so.
            found_.folder = real_path(folder);
            const fs::path library = library_holding(found_.folder);
            found_.proton_prefix = library.empty() ? fs::path() : proton_prefix_of(library);
            found_.problem = DiscoveryProblem::none;
            return found_;
        }
        found_.named = folder;
        if (!is_there(folder)) {
            found_.problem = DiscoveryProblem::named_folder_missing;
            return found_;
        }
        found_.problem = DiscoveryProblem::named_folder_not_the_game;
        for (fs::path above = real_path(folder).parent_path(); !above.empty();
             above = above.parent_path()) {
            if (is_game_folder(above)) {
                found_.game_above = above;
                break;
            }
            if (above == above.root_path()) {
                break;
            }
        }
        return found_;
    }

    // The game's folder from the registry of one prefix, in the view that
    // the 32-bit game reads there; a value that leads nowhere, or not to the
    // game, is stale: noted, and the search goes on.
    // `at` names the place in notes, `source` in the found game's source.
    bool from_prefix(const fs::path& given, const std::string& at, const std::string& source) {
        if (!is_folder(given)) {
            note(at + ": not there");
            return false;
        }
        const fs::path prefix =
            !is_there(given / "system.reg") && is_there(given / "pfx" / "system.reg")
                ? given / "pfx"
                : given;
        const fs::path file = prefix / "system.reg";
        const auto text = read_text(file, found_.notes);
        if (!text) {
            note(at + ": no system.reg, so no Wine prefix (or not yet made)");
            return false;
        }
        const RegistryViews views = registry_views(read_prefix_kind(*text));
        bool named_any = false;
        for (const char* key : views.keys) {
            const RegistryLookup lookup = read_registry_string(*text, key, game_root_value);
            if (!lookup.ok()) {
                note(file.string() + " does not parse: " + lookup.error);
                return false;
            }
            if (!lookup.value) {
                continue;
            }
            // Also a value passed over: "no ION_ROOT_PC" would be wrong then.
            named_any = true;
            const std::string windows_path = setting_text(*lookup.value);
            const std::string value = std::string(game_root_value) + " = " + windows_path;
            if (key == views.passed_over) {
                note(file.string() + ": " + value + views.why + ": passed over");
                continue;
            }
            const PrefixFolder folder = linux_path_in_prefix(prefix, windows_path);
            switch (folder.kind) {
            case PrefixPath::found:
                found_.folder = folder.folder;
                found_.windows_path = windows_path;
                found_.source = "the registry of " + source + " (" + value + ")";
                if (const fs::path library = library_holding(folder.folder); !library.empty()) {
                    found_.proton_prefix = proton_prefix_of(library);
                }
                return true;
            case PrefixPath::missing:
                note(at + ": stale " + value + ", which does not exist");
                break;
            case PrefixPath::not_the_game:
                note(at + ": stale " + value + ", which is not the game's folder (" +
                     folder.folder.string() + " holds no Content/DX2/Maps)");
                break;
            case PrefixPath::unusable:
                note(at + ": " + value + " is unusable: " + folder.why);
                break;
            }
        }
        if (!named_any) {
            note(at + ": no " + std::string(game_root_value) +
                 " in its registry, so the game was not installed there");
        }
        return false;
    }

    bool wine_prefix() {
        if (!places_.wine_prefix.empty()) {
            const fs::path prefix = places_.wine_prefix;
            return from_prefix(prefix, "Wine prefix " + prefix.string(),
                               "the Wine prefix " + prefix.string());
        }
        if (home_.empty()) {
            return false;
        }
        // Wine's own default when WINEPREFIX is not set.
        const fs::path prefix = home_ / ".wine";
        if (!is_folder(prefix)) {
            note("Wine prefix ~/.wine (WINEPREFIX is not set): not there");
            return false;
        }
        return from_prefix(prefix, "Wine prefix " + prefix.string(),
                           "the Wine prefix " + prefix.string());
    }

    // The game's folder in one library, from its appmanifest_6920.acf.
    std::optional<fs::path> from_manifest(const SteamLibrary& library) {
        const std::string at = "Steam library " + library.path.string();
        const fs::path steamapps = below(library.path, {"steamapps"}, found_.notes);
        const fs::path file = steamapps.empty() ? fs::path() : steamapps / manifest_name;
        const auto text = file.empty() ? std::nullopt : read_text(file, found_.notes);
        if (!text) {
            note(at + ": the game is not installed there (no steamapps/" + manifest_name + ")");
            return std::nullopt;
        }
        const VdfDocument manifest = read_vdf(*text);
        const VdfEntry* app = manifest.find("AppState");
        const VdfEntry* folder_name = app != nullptr ? app->find("installdir") : nullptr;
        if (!manifest.ok() || folder_name == nullptr || folder_name->is_block ||
            path_parts(folder_name->value).size() != 1 || folder_name->value == "." ||
            folder_name->value == "..") {
            note(file.string() + " does not parse: " +
                 (manifest.ok() ? "no AppState block with an installdir name" : manifest.error));
            return std::nullopt;
        }
        const std::string common = "common/" + folder_name->value;
        const fs::path folder = below(steamapps, {"common", folder_name->value}, found_.notes);
        if (folder.empty() || !is_folder(folder)) {
            note(at + ": " + manifest_name + " names " + common +
                 ", which does not exist (still being installed, or moved?)");
            return std::nullopt;
        }
        if (!is_game_folder(folder)) {
            note(at + ": " + manifest_name + " names " + common +
                 ", which is not the game's folder (it holds no Content/DX2/Maps)");
            return std::nullopt;
        }
        return folder;
    }

    bool steam() {
        if (home_.empty()) {
            return false;
        }
        const auto libraries = steam_libraries(home_, found_.notes);
        if (libraries.empty()) {
            note("Steam: not installed (no ~/.steam/steam, ~/.local/share/Steam, nor the "
                 "Flatpak's ~/.var/app/com.valvesoftware.Steam or the snap's ~/snap/steam)");
            return false;
        }
        std::vector<LibraryGame> games;
        for (const auto& library : libraries) {
            if (const std::string why = unreachable_library(library.path); !why.empty()) {
                note("Steam library " + library.path.string() + " (listed in libraryfolders.vdf" +
                     (library.lists_the_game ? " with app " + std::string(steam_app_id) : "") +
                     ") " + why);
                continue;
            }
            if (const auto folder = from_manifest(library)) {
                games.push_back({library, *folder});
            }
        }
        if (!games.empty()) {
            return chosen(games);
        }
        for (const auto& library : libraries) {
            const fs::path prefix = proton_prefix_of(library.path);
            if (!is_folder(library.path) || !is_folder(prefix)) {
                continue;
            }
            if (from_prefix(prefix, "Proton prefix " + prefix.string(),
                            "the Proton prefix of the Steam library " + library.path.string())) {
                found_.proton_prefix = prefix;
                return true;
            }
        }
        return false;
    }

    // One library holds the game, or one of several is the one Steam lists
    // the game in; otherwise the player has to say.
    bool chosen(const std::vector<LibraryGame>& games) {
        std::vector<const LibraryGame*> listed;
        for (const auto& game : games) {
            if (game.library.lists_the_game) {
                listed.push_back(&game);
            }
        }
        const LibraryGame* use = games.size() == 1    ? &games.front()
                                 : listed.size() == 1 ? listed.front()
                                                      : nullptr;
        if (use == nullptr) {
            for (const auto& game : games) {
                found_.candidates.push_back(game.folder);
            }
            return true;
        }
        found_in_library(use->folder, use->library.path);
        found_.source = "the Steam library " + use->library.path.string() + " (" + manifest_name +
                        (games.size() > 1 ? ", the library libraryfolders.vdf lists it in" : "") +
                        ")";
        return true;
    }

    bool other_launchers() {
        for (const auto& launcher : launchers(home_)) {
            if (!launcher.absent.empty()) {
                note(launcher.name + ": " + launcher.absent);
            } else if (launcher.prefixes.empty() && launcher.game_folders.empty()) {
                note(launcher.name + ": no Wine prefix in its configuration or its default place");
            }
            for (const auto& line : launcher.notes) {
                note(line);
            }
            for (const auto& prefix : launcher.prefixes) {
                const std::string place = prefix.place + " " + prefix.prefix.string();
                const std::string at =
                    prefix.named_in.empty() ? place : place + " (named in " + prefix.named_in + ")";
                if (from_prefix(prefix.prefix, at, "the " + place)) {
                    return true;
                }
            }
            for (const auto& named : launcher.game_folders) {
                if (from_launcher_file(named)) {
                    return true;
                }
            }
        }
        return false;
    }

    // A game's folder that a launcher's file names, for a copy whose setup
    // wrote no registry value (or a stale one); any other game's is passed
    // over with a note.
    bool from_launcher_file(const LauncherGameFolder& named) {
        const std::string at = named.named_by + ": " + named.folder.string();
        if (!is_folder(named.folder)) {
            note(at + " is not there");
            return false;
        }
        if (!is_game_folder(named.folder)) {
            note(at + " is not the game's folder (it holds no Content/DX2/Maps)");
            return false;
        }
        found_.folder = real_path(named.folder);
        found_.source = named.named_by;
        if (const fs::path library = library_holding(found_.folder); !library.empty()) {
            found_.proton_prefix = proton_prefix_of(library);
        }
        return true;
    }

    const DiscoveryPlaces& places_;
    const fs::path home_;
    GameDiscovery found_;
};

} // namespace

bool is_game_folder(const fs::path& folder) {
    const CaseResolution maps = resolve_without_case(folder, {"Content", "DX2", "Maps"});
    // Two Maps folders in different case still make a game's folder: the
    // catalogue then says which.
    return (maps.found() && is_folder(*maps.path)) || !maps.ambiguity.empty();
}

GameDiscovery discover_game(const DiscoveryPlaces& places) {
    return Search(places).run();
}

} // namespace varnwick
