#pragma once
// Whether a running process belongs to the game: an executable that it runs
// or maps (Wine maps the game's .exe by its Linux path), or its first
// command-line word, lies below the game's folder, and it is no Varnwick
// program. The word is a Linux path,
// or for a process under Wine or Proton a Windows path (Z: is Wine's drive
// for /, and the other drives are the links of the process's prefix), or a
// name relative to the process's folder (`cd System; wine DX2Main.exe`).
#include <string>
#include <vector>

namespace varnwick::linux_cli {

struct GameFolderForms {
    std::string linux_folder;                 // canonical, no trailing slash
    std::vector<std::string> windows_folders; // no trailing backslash
};

// `linux_folder` made canonical, its Z: form, and `registry_path` when given.
GameFolderForms game_folder_forms(const std::string& linux_folder,
                                  const std::string& registry_path);

bool lies_below_game(const std::string& path, const GameFolderForms& forms);

// The file that a process's first command-line word names, as a Linux path:
// a Linux path as it stands; a Windows path with a drive through
// `wine_prefix`/dosdevices; a relative name against `folder`, the process's
// working folder. Parts below a drive or the folder are matched without
// regard to letter case, as Wine matches them. Empty when the word names no
// file that is there, or is a bare Windows path that no drive of the prefix
// holds.
std::string file_of_first_word(const std::string& word, const std::string& folder,
                               const std::string& wine_prefix);

// Whether `path` is a Varnwick program by its file name ("varnwick", or
// "varnwick.exe" in any letter case), wherever it lies: the Linux program,
// or varnwick.exe under Wine. Players keep such tools in the game's folder;
// they are never the game (the install lock orders their runs).
bool is_varnwick_program(const std::string& path);

// Whether a command-line word names one of the game's executables
// (DX2.exe, the launcher, or DX2Main.exe), by its last part after a '/' or
// a backslash, in any letter case: what can still be told of another user's
// process, whose executable, maps and folder cannot be read. A Linux path
// must lie below the game's folder; any other form may name this install
// through that user's drives.
bool names_game_executable(const std::string& word, const GameFolderForms& forms);

struct RunningProcess {
    int pid = 0;
    std::string name;  // the short name the system keeps for it
    std::string where; // the executable or word that lies below the game
    // Known only by its command line: another user's process.
    bool checked_by_command_line_alone = false;
};

} // namespace varnwick::linux_cli
