#include "custom/folder_lister_win.h"

#include "tests/support/temp_dir.h"
#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnwick {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;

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
    const auto names = lister.list_folder(dir.text(), "*.dds");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (Names{"_under.dds", "alpha.DdS", "b.dds", "readonly.dds", "Zeta.DDS"}));
    set_attributes(dir.path() / "readonly.dds", FILE_ATTRIBUTE_NORMAL);
}

TEST(WinFolderLister, PatternWildcardsAndAnEmptyFolder) {
    const TempDir dir;
    for (const char* name : {"M1.ibd", "M12.ibd", "M1.IBD.txt"}) {
        dir.write(name, "x");
    }
    dir.write("empty\\placeholder", "");
    std::filesystem::remove(dir.path() / "empty" / "placeholder");

    WinFolderLister lister;
    EXPECT_EQ(lister.list_folder(dir.text(), "M?.ibd"), (Names{"M1.ibd"}));
    EXPECT_EQ(lister.list_folder(dir.text(), "*.ibd"), (Names{"M1.ibd", "M12.ibd"}));
    EXPECT_EQ(lister.list_folder((dir.path() / "empty").string(), "*.ibd"), Names{});
}

TEST(WinFolderLister, FailsOnAFolderThatCannotBeOpened) {
    const TempDir dir;
    const auto file = dir.write("plain.txt", "x");
    WinFolderLister lister;
    EXPECT_FALSE(lister.list_folder((dir.path() / "missing").string(), "*.dds").has_value());
    EXPECT_FALSE(lister.list_folder(file.string(), "*.dds").has_value());
}

TEST(WinFolderLister, ReadsTheFolderAnewOnEachCall) {
    const TempDir dir;
    WinFolderLister lister;
    EXPECT_EQ(lister.list_folder(dir.text(), "*.dds"), Names{});
    dir.write("late.dds", "x");
    EXPECT_EQ(lister.list_folder(dir.text(), "*.dds"), (Names{"late.dds"}));
}

} // namespace
} // namespace varnwick
