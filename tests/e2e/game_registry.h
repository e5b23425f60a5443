#pragma once
// The registry value where the program looks for the game's install folder.
#include <string>

namespace varnwick::e2e {

// Sets HKLM "SOFTWARE\Ion Storm\Deus Ex - Invisible War" ION_ROOT_PC (REG_SZ).
// Throws std::runtime_error when it cannot.
void set_game_root(const std::string& windows_path);

} // namespace varnwick::e2e
