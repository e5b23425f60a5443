#include "catalogue/steam_libraries.h"

#include "catalogue/case_path.h"
#include "catalogue/disk_probe.h"
#include "catalogue/vdf_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

namespace {

// Where the Flatpak keeps Steam on the host. Inside its sandbox Steam calls
// that folder ~/.local/share/Steam, and writes that into its library list.
fs::path flatpak_root(const fs::path& home) {
    return home / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam";
}

std::vector<fs::path> steam_roots(const fs::path& home) {
    std::vector<fs::path> roots;
    std::set<fs::path> keys;
    for (const fs::path& root :
         {home / ".steam" / "steam", home / ".steam" / "root", home / ".local" / "share" / "Steam",
          home / ".steam" / "debian-installation", flatpak_root(home),
          home / "snap" / "steam" / "common" / ".local" / "share" / "Steam",
          home / ".snap" / "data" / "steam" / "common" / ".local" / "share" / "Steam"}) {
        if (is_folder(root) && keys.insert(same_folder_key(root)).second) {
            roots.push_back(root);
        }
    }
    return roots;
}

// <root>/steamapps/libraryfolders.vdf in the letter case on disk, else the
// copy Steam keeps in <root>/config; empty when neither is there.
fs::path library_list(const fs::path& root, std::vector<std::string>& notes) {
    for (const std::vector<std::string>& parts :
         {std::vector<std::string>{"steamapps", "libraryfolders.vdf"},
          std::vector<std::string>{"config", "libraryfolders.vdf"}}) {
        const CaseResolution found = resolve_without_case(root, parts);
        if (!found.ambiguity.empty()) {
            notes.push_back("passed over, since two names differ only in letter case: " +
                            found.ambiguity);
        } else if (found.found()) {
            return *found.path;
        }
    }
    return {};
}

// A listed path as it stands on disk: as written when it is there; else the
// one folder that differs from it only in letter case (a drive's folders
// renamed after Steam wrote the path), noted.
fs::path on_disk(const fs::path& listed, std::vector<std::string>& notes) {
    if (is_folder(listed) || !listed.is_absolute()) {
        return listed;
    }
    std::vector<std::string> parts;
    for (const auto& part : listed.relative_path()) {
        parts.push_back(part.string());
    }
    const CaseResolution found = resolve_without_case(listed.root_path(), parts);
    const std::string at = "Steam library " + listed.string() + " (listed in libraryfolders.vdf)";
    if (!found.ambiguity.empty()) {
        notes.push_back(at +
                        " is not there as written, and two names there differ only in "
                        "letter case: " +
                        found.ambiguity);
        return listed;
    }
    if (!found.found() || !is_folder(*found.path)) {
        return listed;
    }
    notes.push_back(at + " is not there as written; taken as " + found.path->string() +
                    ", which differs from it only in letter case");
    return *found.path;
}

bool is_number(const std::string& key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_empty_folder(const fs::path& folder) {
    std::error_code error;
    return fs::is_empty(folder, error) && !error;
}

// Where a removed drive explains a library out of reach: SteamOS mounts SD
// cards at /run/media/deck/<label> (older versions /run/media/mmcblk0p1),
// desktops mount drives below /run/media/<user>, /media and /mnt.
std::string removed_drive_hint(const fs::path& library) {
    const std::string text = library.string();
    if (text.starts_with("/run/media/deck/") || text.starts_with("/run/media/mmcblk")) {
        return ": is the SD card in?";
    }
    if (text.starts_with("/run/media/") || text.starts_with("/media/") ||
        text.starts_with("/mnt/")) {
        return ": is its drive in?";
    }
    return "";
}

} // namespace

std::vector<SteamLibrary> steam_libraries(const fs::path& home, std::vector<std::string>& notes) {
    if (home.empty()) {
        return {}; // not the current folder
    }
    // Every library once, wherever it is listed, in the order first met: a
    // map from its key, not a search of those met so far.
    std::vector<SteamLibrary> libraries;
    std::map<fs::path, std::size_t> at;
    const auto add = [&](const fs::path& path, bool lists_the_game) {
        const auto [place, added] = at.try_emplace(same_folder_key(path), libraries.size());
        if (added) {
            libraries.push_back({path, lists_the_game});
        } else {
            libraries[place->second].lists_the_game |= lists_the_game;
        }
    };
    const fs::path sandbox_name = home / ".local" / "share" / "Steam";
    for (const auto& root : steam_roots(home)) {
        add(root, false);
        const fs::path file = library_list(root, notes);
        const auto text = file.empty() ? std::nullopt : read_text(file, notes);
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
        const bool in_flatpak = same_folder_key(root) == same_folder_key(flatpak_root(home));
        for (const auto& entry : list->block) {
            // Numbered entries: a block with a "path" and its "apps" now, the
            // path itself in Steam's older files.
            if (!is_number(entry.key)) {
                continue;
            }
            const VdfEntry* path = entry.is_block ? entry.find("path") : &entry;
            if (path == nullptr || path->is_block || path->value.empty()) {
                continue;
            }
            const VdfEntry* apps = entry.is_block ? entry.find("apps") : nullptr;
            const fs::path listed = in_flatpak && fs::path(path->value).lexically_normal() ==
                                                      sandbox_name.lexically_normal()
                                        ? root
                                        : on_disk(fs::path(path->value), notes);
            add(listed, apps != nullptr && apps->is_block && apps->find(steam_app_id) != nullptr);
        }
    }
    return libraries;
}

std::string unreachable_library(const fs::path& library) {
    const std::string hint = removed_drive_hint(library);
    if (!is_folder(library)) {
        return "is not there" + hint;
    }
    // A card taken out may leave its mount folder behind, empty.
    if (!hint.empty() && is_empty_folder(library)) {
        return "is an empty folder" + hint;
    }
    return "";
}

} // namespace varnwick
