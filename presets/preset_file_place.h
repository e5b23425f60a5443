#pragma once
// Which Presets.ini the Windows program reads: the one in the current folder,
// and when there is none there, the one beside the program, so that a
// shortcut whose "Start in" lies elsewhere or a prompt in another folder
// still finds the presets that came with it.
#include "core/state.h"

#include <functional>
#include <string>

namespace varnwick {

// Whether something of that name is there; a file that is there but cannot
// be read is still chosen, so that the player hears of it.
using FileExists = std::function<bool(const std::string& path)>;

// Looks in `current_folder`, then in `program_folder` (not twice when the two
// are one folder, whatever the letter case), reads the first Presets.ini
// found with import_presetS and keeps where it looked in preset_source. With
// none found, both preset lists stay empty.
void import_presets_found(State& state, const std::string& current_folder,
                          const std::string& program_folder, const FileExists& exists);

} // namespace varnwick
