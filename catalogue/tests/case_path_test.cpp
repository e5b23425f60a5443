/*
 * Looks up paths name by name in folders made under a temporary directory, and splits Windows
 * paths into such names. path_parts and normal_path_parts turn text into a list, and
 * resolve_without_case walks that list down from a real folder. Its result holds a path when every
 * name was matched, and an ambiguity text when two names on disk fit equally well; a name that is
 * simply missing leaves both empty.
 */
#include "catalogue/case_path.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

namespace fs = std::filesystem;

TEST(CasePath, FollowsEachPartInAnyLetterCase) {
    const testing::TempDir dir;
    fs::create_directories(dir.path() / "content" / "DX2" / "maps");
    // The leading backslash gives no part of its own, so three names are looked up, and each
    // differs in case from the folder on disk.
    const CaseResolution found =
        resolve_without_case(dir.path(), path_parts("\\Content\\dx2\\Maps"));
    ASSERT_TRUE(found.found());
    EXPECT_EQ(*found.path, dir.path() / "content" / "DX2" / "maps");
    EXPECT_TRUE(found.ambiguity.empty());
}

TEST(CasePath, AMissingPartIsNotFound) {
    const testing::TempDir dir;
    fs::create_directories(dir.path() / "Content" / "DX2");
    const CaseResolution found = resolve_without_case(dir.path(), {"Content", "DX2", "Maps"});
    EXPECT_FALSE(found.found());
    EXPECT_TRUE(found.ambiguity.empty());
}

TEST(CasePath, TwoNamesInDifferentCaseAreReportedNotGuessed) {
    const testing::TempDir dir;
    fs::create_directories(dir.path() / "Content" / "Dx2" / "Maps");
    // Only Dx2 holds Maps, yet it is not chosen for that: the walk stops at the part in question
    // without looking further down. The text names Dx2 before dx2, a fixed order that a directory
    // listing does not promise.
    fs::create_directories(dir.path() / "Content" / "dx2");
    const CaseResolution found = resolve_without_case(dir.path(), {"Content", "DX2", "Maps"});
    EXPECT_FALSE(found.found());
    EXPECT_EQ(found.ambiguity, (dir.path() / "Content" / "Dx2").string() + " and " +
                                   (dir.path() / "Content" / "dx2").string());
}

// As Wine opens a path: the name as written, when it is there, settles it,
// at every part; case is looked past only where it is not.
TEST(CasePath, TheExactNameComesBeforeNamesInOtherCase) {
    const testing::TempDir dir;
    fs::create_directories(dir.path() / "Content" / "DX2" / "Maps");
    fs::create_directories(dir.path() / "content" / "dx2" / "maps");
    fs::create_directories(dir.path() / "Content" / "dx2" / "MAPS");
    const CaseResolution exact = resolve_without_case(dir.path(), {"Content", "DX2", "Maps"});
    EXPECT_EQ(exact.path, dir.path() / "Content" / "DX2" / "Maps");
    EXPECT_TRUE(exact.ambiguity.empty());
    // "Dx2" is not there: "DX2" and "dx2" below "Content" are a question.
    EXPECT_EQ(resolve_without_case(dir.path(), {"Content", "Dx2", "Maps"}).ambiguity,
              (dir.path() / "Content" / "DX2").string() + " and " +
                  (dir.path() / "Content" / "dx2").string());
}

TEST(CasePath, NormalPartsTakeDotsAsWindowsDoes) {
    // cwd is taken back by the .. after it and . adds nothing, which leaves Games and DXIW.
    EXPECT_EQ(normal_path_parts("\\Games\\cwd\\..\\.\\DXIW\\"),
              (std::vector<std::string>{"Games", "DXIW"}));
    // The first two .. have nothing to take back and are dropped, as at a drive's root; the last
    // one takes back System.
    EXPECT_EQ(normal_path_parts("\\..\\..\\DXIW\\System\\.."), (std::vector<std::string>{"DXIW"}));
    // Only whole parts: names that merely hold dots stay.
    EXPECT_EQ(normal_path_parts("\\...\\v1.2\\..x"),
              (std::vector<std::string>{"...", "v1.2", "..x"}));
}

TEST(CasePath, OnlyAsciiLettersFoldAsInWindowsPaths) {
    const testing::TempDir dir;
    fs::create_directories(dir.path() / "\xC3\x89t\xC3\xA9"); // Été
    EXPECT_TRUE(resolve_without_case(dir.path(), {"\xC3\x89T\xC3\xA9"}).found());
    // É is the bytes C3 89 and é is C3 A9. The lookup above differs only in t and T and succeeds;
    // this one needs É to equal é and fails.
    EXPECT_FALSE(resolve_without_case(dir.path(), {"\xC3\xA9t\xC3\xA9"}).found());
}

TEST(CasePath, SplitsAtBothSeparatorsAndDropsEmptyParts) {
    EXPECT_EQ(path_parts("\\\\Games\\Deus Ex/System\\\\"),
              (std::vector<std::string>{"Games", "Deus Ex", "System"}));
    EXPECT_TRUE(path_parts("").empty());
}

} // namespace
} // namespace varnwick
