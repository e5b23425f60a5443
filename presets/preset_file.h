#pragma once
// Presets.ini: its lines and the preset names it offers.
#include "core/state.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// CR LF, a lone CR or a lone LF end a line, so that a file saved with any of
// them, or with a mix, gives the same lines. An end of line at the very end
// of the bytes opens no further, empty line.
std::vector<std::string> split_preset_lines(std::string_view bytes);

// Fills preset_lines and preset_names from the file, up to max_entries
// lines; the lines beyond are counted in preset_lines_dropped, their header
// names kept in preset_names_dropped. `to_code_page` brings the file's bytes
// into the program's code page before they are split (the Windows program
// reads them as they are). False when it cannot be read; the collections
// then stay empty.
using PresetBytesToCodePage = std::function<std::string(std::string bytes)>;
bool import_presetS(State& state, const std::string& path,
                    const PresetBytesToCodePage& to_code_page = {});

} // namespace varnwick
