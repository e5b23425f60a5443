#pragma once
// The running processes of the game, found through /proc. A native program
// is not bound by the share modes with which the game holds its IBDs under
// Wine, so it must not write while the game runs.
#include "linux/game_process.h"

#include <vector>

namespace varnwick::linux_cli {

// Every process that runs the game (see game_process.h), but this one and
// the processes that started it. A process is not the game for what it has
// open or where it works: an editor, a `tail -f` of a log or a shell in the
// game's folder does not count, nor does a Varnwick program. A process that
// cannot be looked at (another user's) counts when its command line names
// one of the game's executables (names_game_executable), marked so.
std::vector<RunningProcess> running_game_processes(const GameFolderForms& forms);

} // namespace varnwick::linux_cli
