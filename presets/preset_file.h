#pragma once
// Presets.ini: its lines and the preset names it offers.
#include "core/state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// CR LF, a lone CR or a lone LF end a line, so that a file saved with any of
// them, or with a mix, gives the same lines. An end of line at the very end
// of the bytes opens no further, empty line.
std::vector<std::string> split_preset_lines(std::string_view bytes);

// The file's bytes in the code page 1252 that the core's names are in, the
// same in both programs. A file that starts with the UTF-8 byte order mark
// is UTF-8 (the mark dropped); so is one that is well-formed UTF-8 with at
// least one character beyond ASCII, as Notepad on current Windows and Linux
// editors save it. Any other is 1252 as it stands, as Notepad on older
// Windows saves it. UTF-8 becomes 1252 as Wine turns names into it (best
// fit, else '?'). Text in 1252 is almost never UTF-8 by chance: each letter
// beyond ASCII would have to be followed by one to three of the symbols and
// punctuation of 0x80 to 0xBF ("Ã©" is read as "é").
std::string preset_bytes_in_1252(std::string bytes);

// The most bytes of Presets.ini that are read: 32,767 lines of names as
// long as a Windows path (260 characters) take about 8.6 MB, so no file of
// presets comes near it, and a file that is larger is no file of presets.
inline constexpr std::uintmax_t max_preset_file_bytes = std::uintmax_t{64} << 20;

// Fills preset_lines and preset_names from the file, up to max_entries
// lines; the lines beyond are counted in preset_lines_dropped, their header
// names kept in preset_names_dropped. False when it cannot be read, or holds
// more than max_preset_file_bytes (errno is then EFBIG); the collections
// then stay empty.
bool import_presetS(State& state, const std::string& path);

} // namespace varnwick
