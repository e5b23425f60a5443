/*
 * Tests list_ibd_files, which fills state.ibd_files from the maps folder below state.game_root and
 * reports unread folders and truncation in its outcome. Two tests use PortableFolderLister on a
 * temporary directory. The last one uses a fake lister, so that the entry limit is reached without
 * creating files.
 */
#include "catalogue/ibd_list.h"
#include "custom/portable_folder_lister.h"
#include "custom/tests/fake_folder_lister.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnwick {
namespace {

using testing::FakeFolderLister;
using testing::numbered_names;
using testing::TempDir;

TEST(IbdFileList, ListsTheIbdsDirectlyInTheMapsFolderInNameOrder) {
    TempDir root;
    // Two of the five files qualify: notes.txt has another extension, old/m0.ibd lies one folder
    // too deep and m9.ibd one too high.
    for (const char* file :
         {"Content/DX2/Maps/m2_cairo.ibd", "Content/DX2/Maps/M1_SEATTLE.IBD",
          "Content/DX2/Maps/notes.txt", "Content/DX2/Maps/old/m0.ibd", "Content/DX2/m9.ibd"}) {
        root.write(file, "x");
    }
    // A directory must not be listed, even when its name ends in .ibd.
    std::filesystem::create_directories(root.path() / "Content" / "DX2" / "Maps" / "dir.ibd");

    State state;
    state.game_root = root.text();
    PortableFolderLister lister;
    const auto outcome = list_ibd_files(state, lister);

    const std::string maps = state.game_root + "\\Content\\DX2\\Maps";
    EXPECT_EQ(maps_folder(state.game_root), maps);
    EXPECT_EQ(state.ibd_files,
              (std::vector<std::string>{maps + "\\M1_SEATTLE.IBD", maps + "\\m2_cairo.ibd"}));
    EXPECT_TRUE(outcome.unread_folders.empty());
    EXPECT_FALSE(outcome.truncated);
}

TEST(IbdFileList, AMissingMapsFolderIsNamedAndLeavesTheListEmpty) {
    TempDir root;
    State state;
    state.game_root = root.text() + "\\nowhere";
    // The old entry shows that the list is emptied even when the folder cannot be read.
    state.ibd_files = {"left over"};
    PortableFolderLister lister;
    const auto outcome = list_ibd_files(state, lister);

    EXPECT_TRUE(state.ibd_files.empty());
    ASSERT_EQ(outcome.unread_folders.size(), 1u);
    EXPECT_EQ(outcome.unread_folders[0].folder, maps_folder(state.game_root));
    EXPECT_FALSE(outcome.unread_folders[0].reason.empty());
}

TEST(IbdFileList, StopsAtTheMostACollectionHolds) {
    // A folder with exactly max_entries files is complete; one file more must set truncated.
    for (const std::size_t listed : {max_entries, max_entries + 1}) {
        State state;
        state.game_root = "G:";
        FakeFolderLister lister;
        lister.folders["G:\\Content\\DX2\\Maps"] = numbered_names(listed, ".ibd");
        const auto outcome = list_ibd_files(state, lister);

        EXPECT_EQ(state.ibd_files.size(), max_entries);
        EXPECT_EQ(state.ibd_files.back(), "G:\\Content\\DX2\\Maps\\t32766.ibd");
        EXPECT_EQ(outcome.truncated, listed > max_entries);
    }
}

} // namespace
} // namespace varnwick
