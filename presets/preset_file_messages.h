#pragma once
// What the Windows program tells about its preset file: which one it read,
// that it found none and where it looked, and a name that matched no preset
// of it.
#include "core/message_text.h"
#include "core/state.h"

#include <string>

namespace varnwick {

// The command line's name text matched no preset: the name, the file read and
// its presets, or where the program looked when it found none.
MessageText no_such_preset_message(const std::string& name_text, const State& state);

// For the window at start-up, where the preset selector would otherwise stay
// empty without a word: no preset file was found, or the one found could not
// be read. Only for a source that was not read.
MessageText preset_file_missing_message(const PresetSource& source);

// The preset selector's tooltip: the file its presets come from, or why it
// has none.
std::string preset_source_tip(const PresetSource& source);

} // namespace varnwick
