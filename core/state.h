#pragma once
// The main window's members: every collection and text the program keeps for
// one run. The Windows program owns one State; the operations read and write it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// A custom texture's file name (name and extension, no folder) and its tick.
// A tick means the texture is overridden. `folder` is the scanned folder that
// holds the file, below game_root as the scan's folder table spells it (with
// a backslash in front, such as "\\System\\Data"): a view of that table, so
// that thousands of entries cost no copies of it.
struct CustomTexture {
    std::string name;
    bool ticked = false;
    std::string_view folder{};
};

// Positions and counts are 16-bit signed, so no collection grows past this.
inline constexpr std::size_t max_entries = 32767;

// Where the preset file was looked for and which one was read, so that the
// player can be told. `path` is empty when none was found; `read` is false
// also when the one found could not be read.
struct PresetSource {
    std::string path;
    std::vector<std::string> looked_at; // in search order
    bool read = false;
};

struct State {
    std::vector<CustomTexture> custom_dds; // sorted without regard to letter case
    std::vector<std::string> ibd_files;
    std::vector<std::string> original_dds;
    std::vector<std::string> preset_lines;
    std::vector<std::string> preset_names;
    // Lines of Presets.ini past max_entries, which preset_lines cannot hold,
    // and the names of the header lines among them: a preset that reaches
    // them cannot be run whole.
    std::size_t preset_lines_dropped = 0;
    std::vector<std::string> preset_names_dropped;
    PresetSource preset_source;
    std::string game_root;
    std::string marquee_text;
};

} // namespace varnwick
