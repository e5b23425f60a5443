/*
 * Writes a small game tree to disk and returns the texture records that its IBD tables hold. The
 * fixed DDS files, other files and preset text go out first, then the IBDs built in memory, then
 * as many filler maps as the options ask for. One IbdContent feeds both ibd_bytes for the file and
 * table_of for the Layout, so the two describe the same records. Every file goes through
 * write_file, which throws on failure; files written before that stay on disk.
 */
#include "tools/sample_install/sample_install.h"

#include "tools/sample_install/ibd_writer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace varnwick::sample {

namespace fs = std::filesystem;

namespace {

// Joined to game_root with the path operator /, so these must stay relative: an absolute path on
// the right would replace the root.
constexpr const char* bitmaps = "Content/DX2/Bitmaps";
constexpr const char* dynamic = "Content/DX2/Textures/DynamicallyLoaded";
constexpr const char* english = "Content/DX2/Textures/DynamicallyLoaded/english";
constexpr const char* french = "Content/DX2/Textures/DynamicallyLoaded/french";
constexpr const char* spanish = "Content/DX2/Textures/DynamicallyLoaded/spanish";
constexpr const char* system_data = "System/Data";

// The name carries its extension in the letter case it gets on disk, and its first eight bytes
// also become the pixel data.
struct DdsFile {
    const char* folder;
    const char* name;
};

// Custom textures, the game's own textures (which the checklist leaves out)
// and files the scan must not find.
constexpr DdsFile dds_files[] = {
    {bitmaps, "CP_Concrete_Wall01.dds"},
    {bitmaps, "Rock_Wall01.dds"},
    {bitmaps, "M1_Seattle_Hub.dds"}, // the game's own is spelt M1_Seattle_hub
    {bitmaps, "Loading1.dds"},
    {bitmaps, "PIC_medkit.dds"},
    {"Content/DX2/Bitmaps/Backup", "Old_Logo.dds"}, // subfolders are not scanned
    {dynamic, "Neon_Sign_Bar.DDS"},
    {dynamic, "M1_Seattle_Club.dds"},
    {english, "HUD_Font_Large.dds"},
    {english, "PIC_JC_Denton.dds"},
    {french, "HUD_Font_Large.dds"},
    // No german folder: the spanish one is listed all the same.
    {spanish, "Cantina_Poster_ES.dds"},
    {system_data, "Sky_Cairo_Dusk.dds"},
    {system_data, "Metal_Grate_Floor.dds"},
    {system_data, "Volume.dds"},
};

struct OtherFile {
    const char* path;
    const char* text;
};

constexpr OtherFile other_files[] = {
    {"Content/DX2/Bitmaps/Rock_Wall01.dds.bak", "an older copy\r\n"},
    {"Content/DX2/Maps/Notes.txt", "Maps of the sample install.\r\n"},
};

// The expected results in command_line_cases.h rest on these four names, their order and their
// entries. The CRLF ends are spelt out because write_file opens in binary mode, which translates
// nothing.
constexpr const char* presets_text =
    "Varnwick presets. Each preset is its name and an opening brace on one line,\r\n"
    "then one texture file name a line, then a line with a closing brace only.\r\n"
    "The line xbrick unticks every texture, the line * ticks every texture.\r\n"
    "\r\n"
    "no textures{\r\n"
    "xbrick\r\n"
    "}\r\n"
    "\r\n"
    "all textures{\r\n"
    "*\r\n"
    "}\r\n"
    "\r\n"
    "city lights{\r\n"
    "Neon_Sign_Bar.DDS\r\n"
    "Rock_Wall01.dds\r\n"
    "HUD_Font_Large.dds\r\n"
    "}\r\n"
    "\r\n"
    "Seattle Streets{\r\n"
    "CP_Concrete_Wall01.dds\r\n"
    "M1_Seattle_Hub.dds\r\n"
    "}\r\n";

constexpr std::uint8_t other_kind = 3;

Record texture(const std::string& name) {
    return {texture_record, name};
}

// is_table is set by hand and not checked against path or signature: true adds a Layout entry,
// false only writes the file.
struct IbdFile {
    std::string relative_path;
    IbdContent content;
    bool is_table; // valid signature and directly in the Maps folder
};

// The order of the returned list is the order of Layout's tables and also sets each file's seed,
// so an entry put in the middle changes the opaque bytes of the files after it.
std::vector<IbdFile> sample_ibds(const Options& options) {
    IbdContent club;
    // The record at index 5 has a texture's name but type 5, so table_of skips it; the indexes it
    // lists here are 1, 2, 3, 4, 6 and 7.
    club.records = {{other_kind, "Omni_Light_Bar"},      texture("CP_Concrete_Wall01"),
                    texture("Neon_Sign_Bar__overriden"), texture("Brick_Red_02"),
                    texture("HUD_Font_Large"),           {5, "Rock_Wall01"},
                    texture("cp_concrete_wall01"),       texture("Rock_Wall01__overriden_v2")};
    club.behind_end = {texture("Rock_Wall01")};

    IbdContent mosque;
    mosque.records = {texture("Sky_Cairo_Dusk__overriden"), texture("CP_Concrete_Wall01"),
                      {4, "Mosque_Door_Trigger"},           texture("Rock_Wall01"),
                      texture("CP_Concrete_Wall01"),        texture("PIC_medkit"),
                      texture("Cantina_Poster_ES"),         texture("Old_Logo")};
    if (options.disagreeing_twins) {
        // Appended last, as index 8, so that the other records keep their offsets; its name field
        // starts at byte 93 + 304 * 8 = 2525.
        mosque.records.push_back(texture("HUD_Font_Large__overriden"));
    }

    IbdContent trier;
    trier.records = {texture("Neon_Sign_Bar"), texture("M1_Seattle_Hub"),
                     texture("Metal_Grate_Floor__overriden"), texture("M1_Seattle_hub"),
                     texture("Sky_Cairo_Dusk")};
    // The other tables keep the default 0, so both end markers occur in the sample.
    trier.end_marker = 1;

    IbdContent ant_hub; // one byte of its signature is off: not a table
    ant_hub.records = {texture("Rock_Wall01"), texture("CP_Concrete_Wall01__overriden")};
    // The length 6 is needed: without it the string would end at the first zero byte, after \x01.
    ant_hub.signature = std::string("\x01\x00\x00\xC0\x00\x09", 6);

    IbdContent shantytown; // a table with nothing in it

    IbdContent backup; // in a subfolder of Maps: not listed
    backup.records = {texture("Rock_Wall01"), texture("HUD_Font_Large__overriden")};

    return {
        {"Content/DX2/Maps/Backup/M1_Seattle_Club.ibd", backup, false},
        {"Content/DX2/Maps/M1_Seattle_Club.ibd", club, true},
        {"Content/DX2/Maps/M2_Cairo_Mosque.ibd", mosque, true},
        {"Content/DX2/Maps/M3_Germany_Trier.IBD", trier, true},
        {"Content/DX2/Maps/M4_Ant_Hub.ibd", ant_hub, false},
        {"Content/DX2/Maps/M5_Cairo_Shantytown.ibd", shantytown, true},
    };
}

// Long maps: mostly the game's own textures, with the two custom textures
// CP_Concrete_Wall01 and Rock_Wall01 in the plain form here and there.
IbdContent filler_map(int records) {
    // records must not be negative, since the cast below would make it a huge size and reserve
    // would throw.
    IbdContent content;
    content.records.reserve(static_cast<std::size_t>(records));
    char name[32];
    for (int r = 0; r < records; ++r) {
        // The custom textures are tested first and win where the patterns meet: record 1750 has
        // 1750 % 500 = 250 and 1750 % 9 = 4, and becomes Rock_Wall01, not a trigger.
        if (r % 500 == 0) {
            content.records.push_back(texture("CP_Concrete_Wall01"));
        } else if (r % 500 == 250) {
            content.records.push_back(texture("Rock_Wall01"));
        } else if (r % 9 == 4) {
            std::snprintf(name, sizeof name, "Trigger_%05d", r);
            content.records.push_back({other_kind, name});
        } else {
            std::snprintf(name, sizeof name, "Wall_Tile_%05d", r);
            content.records.push_back(texture(name));
        }
    }
    return content;
}

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches a write that fails only then,
    // as on a full disk.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A 4 x 4 DXT1 texture; its one block of pixels depends on the name.
std::string dds_bytes(const std::string& name) {
    // 4 magic bytes, a 124-byte header and one 8-byte block; the replacements below are four bytes
    // for four, so the size stays 136.
    std::string out(128 + 8, '\0');
    const auto put32 = [&out](std::size_t at, std::uint32_t v) {
        // Lowest byte first on any machine: 0x1007 becomes 07 10 00 00.
        for (int b = 0; b < 4; ++b) {
            out[at + static_cast<std::size_t>(b)] = static_cast<char>((v >> (8 * b)) & 0xFF);
        }
    };
    out.replace(0, 4, "DDS ");
    put32(4, 124);    // header size
    put32(8, 0x1007); // caps, height, width, pixel format
    put32(12, 4);     // height
    put32(16, 4);     // width
    put32(76, 32);    // pixel format size
    put32(80, 4);     // four-character code present
    out.replace(84, 4, "DXT1");
    put32(108, 0x1000); // texture
    // Names alike in their first eight characters give identical files, as M1_Seattle_Hub.dds and
    // M1_Seattle_Club.dds do.
    for (std::size_t i = 0; i < 8; ++i) {
        out[128 + i] = i < name.size() ? name[i] : '\0';
    }
    return out;
}

TableFile table_of(const std::string& relative_path, const IbdContent& content) {
    TableFile table{relative_path, {}};
    // k counts records of every kind, because it stands for a position in the file: club's first
    // texture follows a light and gets k = 1, byte 397.
    for (std::size_t k = 0; k < content.records.size(); ++k) {
        if (content.records[k].type == texture_record) {
            table.textures.push_back({k, content.records[k].name});
        }
    }
    return table;
}

} // namespace

Layout write_sample_install(const fs::path& game_root, const Options& options) {
    // Files of the same name are overwritten but nothing is deleted, so a folder reused with other
    // options keeps its earlier twin or filler maps.
    fs::create_directories(game_root);
    for (const auto& dds : dds_files) {
        write_file(game_root / dds.folder / dds.name, dds_bytes(dds.name));
    }
    if (options.disagreeing_twins) {
        write_file(game_root / dynamic / "Rock_Wall01.DDS", dds_bytes("Rock_Wall01.DDS"));
    }
    for (const auto& other : other_files) {
        write_file(game_root / other.path, other.text);
    }
    std::string presets = presets_text;
    if (options.lf_presets) {
        std::erase(presets, '\r');
    }
    write_file(game_root / presets_file_name, presets);

    Layout layout;
    std::uint8_t seed = 1;
    for (const auto& ibd : sample_ibds(options)) {
        // The seed moves on for files that are not tables too.
        write_file(game_root / ibd.relative_path, ibd_bytes(ibd.content, seed++));
        if (ibd.is_table) {
            layout.tables.push_back(table_of(ibd.relative_path, ibd.content));
        }
    }
    if (options.filler_maps > 0) {
        const IbdContent filler = filler_map(options.filler_records);
        char name[64];
        for (int m = 0; m < options.filler_maps; ++m) {
            std::snprintf(name, sizeof name, "%s/Z_Stress_Map_%03d.ibd", maps_folder, m);
            // The cast wraps at 256, so map 156 gets seed 0, and maps 256 apart are identical.
            write_file(game_root / name, ibd_bytes(filler, static_cast<std::uint8_t>(100 + m)));
            layout.tables.push_back(table_of(name, filler));
        }
    }
    return layout;
}

} // namespace varnwick::sample
