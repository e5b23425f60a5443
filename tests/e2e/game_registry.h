#pragma once
// The registry value where the program looks for the game's install folder.
#include <string>

namespace varnwick::e2e {

// Sets HKLM "SOFTWARE\Ion Storm\Deus Ex - Invisible War" ION_ROOT_PC (REG_SZ)
// as the game's 32-bit installer does: in a 64-bit system, in the 32-bit
// view (below Wow6432Node), which is the one the 32-bit program reads.
// Throws std::runtime_error when it cannot.
void set_game_root(const std::string& windows_path);

// Takes the value out of the 32-bit view; nothing when it is not there.
void remove_game_root();

// The same value in the 64-bit view of a 64-bit system alone, where a 64-bit
// tool writes it and the 32-bit program never looks.
void set_game_root_in_64_bit_view(const std::string& windows_path);
void remove_game_root_from_64_bit_view();

// True when this 32-bit process runs in a 64-bit system (WoW64): a 64-bit
// Wine prefix or 64-bit Windows, where the registry has both views.
bool in_64_bit_system();

} // namespace varnwick::e2e
