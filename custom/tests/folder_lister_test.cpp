#include "custom/folder_lister.h"
#include "custom/portable_folder_lister.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace varnwick {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;

TEST(NamesLess, FoldsAsciiLettersToLowerCaseThenComparesByteValues) {
    const struct {
        std::string a, b;
        bool a_first, b_first;
    } cases[] = {
        {"a.dds", "B.dds", true, false},
        {"abc", "ABD", true, false},
        {"ab", "abc", true, false},
        // Equal keys: neither comes first.
        {"ABC", "abc", false, false},
        // '_' lies between the capitals and the small letters.
        {"a_b", "aab", true, false},
        {"_", "Z", true, false},
        // Bytes above 127 come after ASCII.
        {"z", "\xE9", true, false},
        {"", "a", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names_less(c.a, c.b), c.a_first) << c.a << " < " << c.b;
        EXPECT_EQ(names_less(c.b, c.a), c.b_first) << c.b << " < " << c.a;
    }
}

TEST(MatchesPattern, StarAndQuestionMarkWithoutRegardToLetterCase) {
    const struct {
        std::string name, pattern;
        bool matches;
    } cases[] = {
        {"Rock.dds", "*.dds", true},
        {"ROCK.DDS", "*.dds", true},
        {".dds", "*.dds", true},
        {"rock.ddsx", "*.dds", false},
        {"rock.dd", "*.dds", false},
        {"rock.dds.bak", "*.dds", false},
        {"a.dds", "?.dds", true},
        {"ab.dds", "?.dds", false},
        {"abcabd", "*abd", true},
        {"a.b.c", "a*b*c", true},
        {"a.b", "a*b*c", false},
        {"", "*", true},
        {"", "?", false},
        {"Map.IBD", "*.ibd", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matches_pattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(PortableFolderLister, ListsMatchingFilesDirectlyInTheFolderInNameOrder) {
    TempDir dir;
    for (const char* file :
         {"b.dds", "A.DDS", "c.Dds", ".hidden.dds", "notes.txt", "sub/inner.dds"}) {
        dir.write(file, "x");
    }
    std::filesystem::create_directory(dir.path() / "folder.dds");
    PortableFolderLister lister;

    EXPECT_EQ(lister.list_folder(dir.text(), "*.dds").names, (Names{"A.DDS", "b.dds", "c.Dds"}));
    // Folder texts are formed with backslashes whatever the platform.
    EXPECT_EQ(lister.list_folder(dir.text() + "\\sub", "*.DDS").names, Names{"inner.dds"});
    const auto none = lister.list_folder(dir.text(), "*.ibd");
    EXPECT_EQ(none.names, Names{});
    EXPECT_FALSE(none.failure.has_value());
}

// Nothing there is told apart from a folder that cannot be opened (here, on
// Linux, a name longer than any the file system takes; Windows reports that
// as a missing file, and the Windows lister has a test of its own for it).
TEST(PortableFolderLister, FailsOnAFolderThatCannotBeOpenedAndTellsWhetherItIsThere) {
    TempDir dir;
    dir.write("file.dds", "x");
    struct Case {
        std::string folder;
        bool no_such_folder;
    };
    std::vector<Case> cases = {
        {dir.text() + "\\missing", true},
        {dir.text() + "\\file.dds", true},
    };
#ifndef _WIN32
    cases.push_back({dir.text() + "\\" + std::string(300, 'x'), false});
#endif
    PortableFolderLister lister;
    for (const auto& c : cases) {
        const auto listing = lister.list_folder(c.folder, "*.dds");
        ASSERT_TRUE(listing.failure.has_value()) << c.folder;
        EXPECT_EQ(listing.failure->folder, c.folder);
        EXPECT_FALSE(listing.failure->reason.empty());
        EXPECT_EQ(listing.no_such_folder, c.no_such_folder) << c.folder;
        EXPECT_TRUE(listing.names.empty());
    }
}

} // namespace
} // namespace varnwick
