#pragma once
// A small game installation of the project's own, for the end-to-end tests and
// the demo: custom and original DDS files in the texture folders, IBDs with
// plain and suffixed texture records among records of other kinds, and a
// Presets.ini. The same call always writes the same bytes.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick::sample {

inline constexpr const char* presets_file_name = "Presets.ini";
inline constexpr const char* maps_folder = "Content/DX2/Maps";

// A texture record inside an IBD's table, as written. Records of other kinds
// and records behind the end record are not listed: nothing may touch them.
struct TextureRecord {
    std::size_t index; // k: the record's name field starts at byte 93 + 304 k
    std::string name;
};

// An IBD whose texture table the program reads, by its path relative to the
// game root ('/' separated).
struct TableFile {
    std::string relative_path;
    std::vector<TextureRecord> textures;
};

struct Layout {
    std::vector<TableFile> tables; // in the order the program lists them
};

struct Options {
    // Extra maps of many records each, so that an operation takes a while.
    int filler_maps = 0;
    int filler_records = 0;
    // Twins that the IBDs disagree about: Rock_Wall01.DDS in DynamicallyLoaded
    // beside the Bitmaps' Rock_Wall01.dds, and HUD_Font_Large (in english and
    // french) named suffixed in M2_Cairo_Mosque, plain in M1_Seattle_Club.
    bool disagreeing_twins = false;
    // Presets.ini with LF line ends alone, as Linux editors save it.
    bool lf_presets = false;
};

// Writes the game tree directly below `game_root` (created when missing) and
// Presets.ini into `game_root` itself. Throws std::runtime_error when a file
// cannot be written.
Layout write_sample_install(const std::filesystem::path& game_root, const Options& options = {});

} // namespace varnwick::sample
