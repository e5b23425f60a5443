#include "custom/folder_lister.h"
#include "custom/portable_folder_lister.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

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

    EXPECT_EQ(lister.list_folder(dir.text(), "*.dds"), (Names{"A.DDS", "b.dds", "c.Dds"}));
    // Folder texts are formed with backslashes whatever the platform.
    EXPECT_EQ(lister.list_folder(dir.text() + "\\sub", "*.DDS"), Names{"inner.dds"});
    EXPECT_EQ(lister.list_folder(dir.text(), "*.ibd"), Names{});
}

TEST(PortableFolderLister, FailsOnAFolderThatCannotBeOpened) {
    TempDir dir;
    dir.write("file.dds", "x");
    PortableFolderLister lister;

    EXPECT_EQ(lister.list_folder(dir.text() + "\\missing", "*.dds"), std::nullopt);
    EXPECT_EQ(lister.list_folder(dir.text() + "\\file.dds", "*.dds"), std::nullopt);
}

} // namespace
} // namespace varnwick
