#pragma once
// The running processes of the game, found through /proc. A native program
// is not bound by the share modes with which the game holds its IBDs under
// Wine, so it must not write while the game runs.
#include "linux/game_process.h"

#include <vector>

namespace varnwick::linux_cli {

// Every process whose executable or command line lies below the game's
// folder, but this one and the processes that started it. Processes that
// cannot be looked at (another user's) are passed over.
std::vector<RunningProcess> running_game_processes(const GameFolderForms& forms);

} // namespace varnwick::linux_cli
