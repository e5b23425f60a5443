#pragma once
// The preset file of this run: the places the search looks in, taken from the
// process, and the reading of the file chosen.
#include "core/state.h"
#include "linux/preset_search.h"

#include <string>

namespace varnwick::linux_cli {

// The current folder and the folder of the program's own file
// (/proc/self/exe), with the values of XDG_CONFIG_HOME and HOME.
PresetPlaces preset_places(std::string config_home, std::string home);

// Reads the chosen file into preset_lines and preset_names. No file chosen
// leaves no presets, as the Windows program has none without its file. Gives
// the reason when the chosen file could not be read, else "": the system's,
// or that it is no regular file (a FIFO, a device), told before it is
// opened, or that it is larger than any file of presets.
std::string read_preset_file(State& state, const PresetFileChoice& file);

} // namespace varnwick::linux_cli
