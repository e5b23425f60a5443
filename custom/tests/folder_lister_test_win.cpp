/*
 * Runs WinFolderLister against real temporary folders, since its results depend on file
 * attributes, wildcards and path limits that a table of names cannot reproduce. Each test builds
 * its own folder, lists it and compares the names, or checks how a failure is reported. An empty
 * result without a failure means that nothing matched, which callers can tell apart from a folder
 * that could not be listed.
 */
#include "custom/folder_lister_win.h"

#include "tests/support/temp_dir.h"
#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnwick {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;

// Replaces the whole attribute set rather than adding to it. A failed assertion returns from this
// helper only, so the calling test is marked failed but runs on.
void set_attributes(const std::filesystem::path& file, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesA(file.string().c_str(), attributes)) << file;
}

TEST(WinFolderLister, ListsMatchingFilesDirectlyInTheFolderSortedWithoutCase) {
    const TempDir dir;
    for (const char* name :
         {"b.dds", "Zeta.DDS", "_under.dds", "alpha.DdS", "notes.txt", "x.ddsx", "old.dds.bak"}) {
        dir.write(name, "x");
    }
    dir.write("folder.dds\\inner.dds", "x"); // a subfolder and what is in it
    set_attributes(dir.write("hidden.dds", "x"), FILE_ATTRIBUTE_HIDDEN);
    set_attributes(dir.write("system.dds", "x"), FILE_ATTRIBUTE_SYSTEM);
    set_attributes(dir.write("readonly.dds", "x"), FILE_ATTRIBUTE_READONLY);

    WinFolderLister lister;
    const auto listing = lister.list_folder(dir.text(), "*.dds");
    ASSERT_FALSE(listing.failure.has_value());
    // Read-only files are listed, hidden and system ones are not. '_' (0x5F) sorts before 'a'
    // (0x61) because letters are compared in lower case; in upper case it would follow 'Z'.
    EXPECT_EQ(listing.names,
              (Names{"_under.dds", "alpha.DdS", "b.dds", "readonly.dds", "Zeta.DDS"}));
    // DeleteFile refuses read-only files, so the attribute is cleared before the folder goes.
    set_attributes(dir.path() / "readonly.dds", FILE_ATTRIBUTE_NORMAL);
}

TEST(WinFolderLister, PatternWildcardsAndAnEmptyFolder) {
    const TempDir dir;
    for (const char* name : {"M1.ibd", "M12.ibd", "M1.IBD.txt"}) {
        dir.write(name, "x");
    }
    // Writing the placeholder creates the folder, and removing it leaves that folder empty.
    dir.write("empty\\placeholder", "");
    std::filesystem::remove(dir.path() / "empty" / "placeholder");

    WinFolderLister lister;
    EXPECT_EQ(lister.list_folder(dir.text(), "M?.ibd").names, (Names{"M1.ibd"}));
    EXPECT_EQ(lister.list_folder(dir.text(), "*.ibd").names, (Names{"M1.ibd", "M12.ibd"}));
    const auto empty = lister.list_folder((dir.path() / "empty").string(), "*.ibd");
    EXPECT_EQ(empty.names, Names{});
    EXPECT_FALSE(empty.failure.has_value());
}

TEST(WinFolderLister, FailsOnAFolderThatCannotBeOpened) {
    const TempDir dir;
    const auto file = dir.write("plain.txt", "x");
    WinFolderLister lister;
    const auto missing = lister.list_folder((dir.path() / "missing").string(), "*.dds");
    ASSERT_TRUE(missing.failure.has_value());
    EXPECT_TRUE(missing.no_such_folder);
    EXPECT_FALSE(missing.failure->reason.empty());
    EXPECT_TRUE(lister.list_folder(file.string(), "*.dds").failure.has_value());
}

// A folder that is there, but whose path is too long for the listing call:
// it fails with the system's reason, and is not taken for a missing folder.
TEST(WinFolderLister, TellsAFolderThatIsThereButCannotBeListedFromAMissingOne) {
    const TempDir dir;
    auto deep = dir.path();
    // Each round adds 41 characters, so a 60-character root passes 260 after five rounds, at 265.
    while (deep.string().size() < MAX_PATH) {
        deep /= std::string(40, 'd');
    }
    std::filesystem::create_directories(deep); // the wide calls take long paths
    WinFolderLister lister;
    const auto listing = lister.list_folder(deep.string(), "*.dds");
    ASSERT_TRUE(listing.failure.has_value());
    EXPECT_FALSE(listing.no_such_folder);
    EXPECT_EQ(listing.failure->folder, deep.string());
    EXPECT_FALSE(listing.failure->reason.empty());
    EXPECT_EQ(listing.failure->reason.find('\n'), std::string::npos);
}

// One lister serves both calls, so a listing kept from the first would miss late.dds.
TEST(WinFolderLister, ReadsTheFolderAnewOnEachCall) {
    const TempDir dir;
    WinFolderLister lister;
    EXPECT_EQ(lister.list_folder(dir.text(), "*.dds").names, Names{});
    dir.write("late.dds", "x");
    EXPECT_EQ(lister.list_folder(dir.text(), "*.dds").names, (Names{"late.dds"}));
}

} // namespace
} // namespace varnwick
