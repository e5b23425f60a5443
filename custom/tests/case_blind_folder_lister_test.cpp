#include "custom/case_blind_folder_lister.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;

// Names listed as Wine lists them for varnwick.exe, each opened by its path
// on disk; a game folder with a backslash in its name is a folder like any.
TEST(CaseBlindFolderLister, ListsNamesIn1252AndOpensEachByItsPathOnDisk) {
    TempDir dir;
    const std::string root = dir.text() + "/bs\\root";
    const std::string maps = root + "/content/DX2/maps";
    for (const char* name : {"Caf\xC3\xA9.ibd", "\xCE\xA9mega.ibd", "\xCE\xA3mega.ibd", "Smega.ibd",
                             "X\\Y.ibd", "\xC7\x85.ibd", "tab\t.ibd", "plain.ibd", "notes.txt"}) {
        dir.write(maps.substr(dir.text().size() + 1) + "/" + name, "x");
    }
    // What the backslashes would name if they were separators.
    dir.write("bs/root/Content/DX2/Maps/plain.ibd", "x");
    dir.write("bs\\root/content/DX2/maps/X/Y.ibd", "x");

    CaseBlindFolderLister lister(root);
    const std::string folder = root + "\\Content\\DX2\\Maps";
    const FolderListing listing = lister.list_folder(folder, "*.ibd");
    ASSERT_FALSE(listing.failure.has_value());
    EXPECT_EQ(listing.names, (Names{"?.ibd", "Caf\xE9.ibd", "Omega.ibd", "plain.ibd", "Smega.ibd",
                                    "Smega.ibd", "tab\t.ibd"}));
    EXPECT_EQ(lister.passed_over(), Names{maps + "/X\\Y.ibd"});

    const struct {
        std::string name;
        std::string path;
        bool opens;
    } cases[] = {
        {"plain.ibd", maps + "/plain.ibd", true},
        {"Caf\xE9.ibd", maps + "/Caf\xC3\xA9.ibd", true},
        // Wine opens what the best fit names: nothing here, or another file.
        {"Omega.ibd", maps + "/\xCE\xA9mega.ibd", false},
        {"Smega.ibd", maps + "/Smega.ibd", true},
        {"?.ibd", maps + "/\xC7\x85.ibd", false},
        {"tab\t.ibd", maps + "/tab\t.ibd", false}, // a control character: Wine's invalid name
    };
    for (const auto& c : cases) {
        const PathOnDisk on_disk = lister.path_on_disk(folder + "\\" + c.name);
        EXPECT_EQ(on_disk.path, c.path) << c.name;
        EXPECT_EQ(on_disk.opens, c.opens) << c.name;
    }
}

} // namespace
} // namespace varnwick
