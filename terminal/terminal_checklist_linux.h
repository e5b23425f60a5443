#pragma once
// The checklist in a terminal: the whole list with its ticks, one texture at
// a time, the presets, on ncurses. It draws and takes keys; the operations
// are the checklist controller's.
#include "checklist/checklist_controller.h"
#include "core/message_text.h"
#include "core/state.h"
#include "presets/command_line.h"

#include <functional>
#include <optional>
#include <string>

namespace varnwick::terminal {

struct ChecklistSetup {
    std::string game_line;   // "Game folder: ..." as --list prints it
    std::string preset_line; // "Preset file: ..."
    IbdLister list_ibds;
    // What the last listing of list_ibds could not read: no operation then runs.
    UnreadIbdFolders unread_folders;
    // Why no write may start now (the game running), checked before each
    // tick and preset; none when the files may be written.
    std::function<std::optional<MessageText>()> why_not_write;
    LowerCase lower;
};

// Why this process cannot show the checklist: standard input or output is no
// terminal, or $TERM names a terminal whose description is not found. Empty
// when it can.
std::string terminal_unfit_reason();

// Runs the checklist on `state`, whose catalogue is read (the IBDs not yet
// scanned), until the player leaves with q or Escape, or a signal (Ctrl-C,
// SIGTERM, SIGHUP) or a closed terminal ends it; an operation under way is
// finished first. The terminal is restored on every way out. Returns the
// exit code: 0 when left by a key, 128 + the signal's number else.
int run_checklist(State& state, const ChecklistSetup& setup);

} // namespace varnwick::terminal
