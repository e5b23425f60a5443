#pragma once
// Whether a running process belongs to the game: its executable or one of its
// command-line words lies below the game's folder, as a Linux path or, for a
// process under Wine or Proton, as a Windows path (Z: is Wine's drive for /).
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

struct RunningProcess {
    int pid = 0;
    std::string name;  // the short name the system keeps for it
    std::string where; // the executable or word that lies below the game
};

} // namespace varnwick::linux_cli
