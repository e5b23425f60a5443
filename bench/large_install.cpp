/*
 * Writes a made-up game install to disk: empty custom texture files spread over six folders, a few
 * under the game's own names, and IBD files that hold a record table followed by filler. The
 * custom records draw their names from the same numbering as the files, so each refers to a
 * texture that was written. LargeInstall builds one such tree in its own directory and keeps the
 * table size.
 */
#include "bench/large_install.h"

#include "catalogue/original_dds.h"
#include "tests/support/ibd_builder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace varnwick::bench {

namespace {

namespace fs = std::filesystem;

// Where the custom files go, and how many in each in turn.
constexpr std::array<const char*, 6> texture_folders = {
    "Content/DX2/Bitmaps",
    "Content/DX2/Textures/DynamicallyLoaded",
    "Content/DX2/Textures/DynamicallyLoaded/english",
    "Content/DX2/Textures/DynamicallyLoaded/french",
    "Content/DX2/Textures/DynamicallyLoaded/german",
    "System/Data",
};

std::string numbered(const char* stem, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", stem, n);
    return text;
}

void write_file(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + file.string());
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing flushes the buffered bytes and can fail even after a full write, so both results
    // count; fclose stands first so that the file is closed either way.
    if (std::fclose(out) != 0 || !written) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void touch(const fs::path& file) {
    write_file(file, {});
}

} // namespace

std::size_t write_large_install(const fs::path& root, const InstallSize& size) {
    std::size_t table_bytes = 0;
    for (int i = 0; i < size.custom_textures; ++i) {
        const fs::path folder = root / texture_folders[i % texture_folders.size()];
        fs::create_directories(folder);
        touch(folder / (numbered("Custom_Tex_", i) + (i % 7 == 0 ? ".DDS" : ".dds")));
    }
    // A few of the game's own files, which the custom scan leaves out.
    State game;
    load_original_dds_names(game);
    for (std::size_t i = 0; i < 20; ++i) {
        touch(root / texture_folders[i % texture_folders.size()] / game.original_dds[i]);
    }

    // The fixed seed makes the same sizes give the same records on each run.
    std::mt19937 random(20261220);
    const auto percent = [&] { return static_cast<int>(random() % 100); };
    for (int m = 0; m < size.ibds; ++m) {
        testing::IbdBuilder table;
        for (int k = 0; k < size.records_per_ibd; ++k) {
            // The second draw is made only for texture records, so custom_record_percent is a
            // share of those: 50 and 10 would make about 5 in 100 records custom.
            if (percent() >= size.texture_percent) {
                table.other(numbered("Mesh_", static_cast<int>(random() % 20000)));
            } else if (percent() >= size.custom_record_percent) {
                table.texture(numbered("Game_Tex_", static_cast<int>(random() % 20000)));
            } else {
                const std::string base = numbered(
                    "Custom_Tex_",
                    static_cast<int>(random() % static_cast<unsigned>(size.custom_textures)));
                table.texture(random() % 2 == 0 ? base : base + "__overriden");
            }
        }
        const std::string bytes = table.end().bytes();
        // Ends up as the size of the last table, without the filler behind it.
        table_bytes = bytes.size();
        // Map data behind the table, which no walk reads.
        write_file(root / "Content/DX2/Maps" / (numbered("Map_", m) + ".ibd"),
                   bytes + std::string(64 * 1024, '\x5A'));
    }
    return table_bytes;
}

// dir_ has to be constructed before table_bytes_, whose initialiser writes into it.
LargeInstall::LargeInstall(const InstallSize& size)
    : table_bytes_(write_large_install(dir_.path(), size)) {}

} // namespace varnwick::bench
