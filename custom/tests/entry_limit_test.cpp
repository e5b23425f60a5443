// The scan through the real folder lister over a folder with more custom
// textures than a list holds: the list stops at the limit, in the order the
// folders are listed, without wrapping a count, and the outcome says so.
#include "catalogue/original_dds.h"
#include "custom/custom_scan.h"
#include "custom/portable_folder_lister.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace varnwick {
namespace {

namespace fs = std::filesystem;

std::string numbered(std::size_t i) {
    char name[16];
    std::snprintf(name, sizeof name, "t%05zu.dds", i);
    return name;
}

void touch(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    ASSERT_TRUE(out) << file;
}

TEST(CustomScanLimit, AFullFolderFillsTheListAndOneFileMoreStopsItThereAndSaysSo) {
    testing::TempDir root;
    const fs::path bitmaps = root.path() / "Content" / "DX2" / "Bitmaps";
    const fs::path data = root.path() / "System" / "Data";
    fs::create_directories(bitmaps);
    fs::create_directories(data);
    for (std::size_t i = 0; i < max_entries; ++i) {
        touch(bitmaps / numbered(i));
    }
    touch(bitmaps / "Loading1.dds"); // the game's own: takes no place

    State state;
    state.game_root = root.text();
    load_original_dds_names(state);
    PortableFolderLister lister;
    const struct {
        const char* what;
        bool truncated;
    } steps[] = {{"exactly as many custom textures as a list holds", false},
                 {"one more, in a folder listed later", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.truncated) {
            touch(data / "a_extra.dds");
        }
        const CatalogueOutcome outcome = scan_custom_dds(state, lister);
        EXPECT_EQ(outcome.truncated, step.truncated);
        ASSERT_EQ(state.custom_dds.size(), max_entries);
        // The files of the first folder, in order; the one past the limit is left out.
        for (std::size_t i = 0; i < max_entries; ++i) {
            ASSERT_EQ(state.custom_dds[i].name, numbered(i)) << "entry " << i;
            ASSERT_FALSE(state.custom_dds[i].ticked);
        }
    }
}

} // namespace
} // namespace varnwick
