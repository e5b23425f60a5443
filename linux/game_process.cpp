/*
 * Brings the game's folder and a process's paths to comparable spellings, then tests them by
 * prefix. The forms that lies_below_game and names_game_executable take should come from
 * game_folder_forms, since the prefix test relies on canonical text without trailing separators.
 * file_of_first_word is the way from a relative word or a drive path to a Linux path.
 */
#include "linux/game_process.h"

#include "catalogue/ascii_case.h"
#include "catalogue/case_path.h"

#include <filesystem>
#include <system_error>

namespace varnwick::linux_cli {

namespace fs = std::filesystem;

namespace {

// At least one character stays, so "/" remains "/" while "/games/dx2//" becomes "/games/dx2".
std::string without_trailing(std::string path, char separator) {
    while (path.size() > 1 && path.back() == separator) {
        path.pop_back();
    }
    return path;
}

// weakly_canonical resolves links in the part of the path that exists and accepts a missing tail;
// on an error the text is used as given.
std::string canonical_text(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return without_trailing(error ? path : canonical.string(), '/');
}

bool starts_below(const std::string& path, const std::string& folder, char separator,
                  bool ignore_case) {
    // The size test keeps the index in range and leaves out the folder itself. The separator test
    // keeps "/games/dx2-old/a" from counting as below "/games/dx2".
    if (path.size() <= folder.size() || path[folder.size()] != separator) {
        return false;
    }
    const std::string_view head(path.data(), folder.size());
    return ignore_case ? equal_ignoring_ascii_case(head, folder) : head == folder;
}

bool is_windows_path(const std::string& path) {
    return path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

// The last part of a path after a '/' or a backslash.
std::string_view last_part(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

GameFolderForms game_folder_forms(const std::string& linux_folder,
                                  const std::string& registry_path) {
    GameFolderForms forms;
    forms.linux_folder = canonical_text(linux_folder);
    std::string z_form = "Z:" + forms.linux_folder;
    for (char& c : z_form) {
        c = c == '/' ? '\\' : c;
    }
    forms.windows_folders.push_back(without_trailing(z_form, '\\'));
    if (!registry_path.empty()) {
        forms.windows_folders.push_back(without_trailing(registry_path, '\\'));
    }
    return forms;
}

bool lies_below_game(const std::string& path, const GameFolderForms& forms) {
    if (path.starts_with('/')) {
        // Links are resolved on both sides and letter case counts here; the Windows forms further
        // down are compared as text, without regard to ASCII case.
        return starts_below(canonical_text(path), forms.linux_folder, '/', false);
    }
    if (!is_windows_path(path)) {
        return false;
    }
    std::string windows = path;
    for (char& c : windows) {
        c = c == '/' ? '\\' : c;
    }
    for (const auto& folder : forms.windows_folders) {
        if (starts_below(windows, folder, '\\', true)) {
            return true;
        }
    }
    return false;
}

std::string file_of_first_word(const std::string& word, const std::string& folder,
                               const std::string& wine_prefix) {
    if (word.empty()) {
        return "";
    }
    if (word.starts_with('/')) {
        return word;
    }
    std::error_code error;
    CaseResolution found;
    if (is_windows_path(word)) {
        if (wine_prefix.empty()) {
            return "";
        }
        // The drive links in dosdevices have lower-case names, so "Z:\games\a.exe" is looked up as
        // "z:" with the parts of "\games\a.exe" below it.
        const char letter = word[0] >= 'A' && word[0] <= 'Z' ? word[0] - 'A' + 'a' : word[0];
        const std::string drive{letter, ':'};
        found = resolve_without_case(fs::path(wine_prefix) / "dosdevices" / drive,
                                     path_parts(std::string_view(word).substr(2)));
    } else if (!folder.empty()) {
        found = resolve_without_case(folder, path_parts(word));
    }
    // A directory of that name is turned away too; the error code keeps is_regular_file from
    // throwing.
    if (!found.found() || !fs::is_regular_file(*found.path, error)) {
        return "";
    }
    return found.path->string();
}

bool is_varnwick_program(const std::string& path) {
    const std::string_view name = last_part(path);
    return equal_ignoring_ascii_case(name, "varnwick") ||
           equal_ignoring_ascii_case(name, "varnwick.exe");
}

bool names_game_executable(const std::string& word, const GameFolderForms& forms) {
    const std::string_view name = last_part(word);
    if (!equal_ignoring_ascii_case(name, "DX2.exe") &&
        !equal_ignoring_ascii_case(name, "DX2Main.exe")) {
        return false;
    }
    // A bare "DX2.exe" or "D:\games\DX2.exe" is accepted by its name alone; only a word that
    // starts with '/' is held against the folder.
    return !word.starts_with('/') || lies_below_game(word, forms);
}

} // namespace varnwick::linux_cli
