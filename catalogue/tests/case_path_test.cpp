/*
 * Checks the walk on real folders in a temporary directory, and the splitting of Windows paths on
 * plain text. The folders differ in letter case from the parts asked for, so the file system below
 * the temporary directory must tell case apart.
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
    fs::create_directories(dir.path() / "Content" / "DX2" / "Maps");
    fs::create_directories(dir.path() / "Content" / "dx2");
    // An exact match does not settle it either: the game may use either.
    const CaseResolution found = resolve_without_case(dir.path(), {"Content", "DX2", "Maps"});
    EXPECT_FALSE(found.found());
    // Upper case sorts before lower case in bytes, so DX2 is named first whichever way the folder
    // is listed.
    EXPECT_EQ(found.ambiguity, (dir.path() / "Content" / "DX2").string() + " and " +
                                   (dir.path() / "Content" / "dx2").string());
}

TEST(CasePath, OnlyAsciiLettersFoldAsInWindowsPaths) {
    const testing::TempDir dir;
    fs::create_directories(dir.path() / "\xC3\x89t\xC3\xA9"); // Été
    EXPECT_TRUE(resolve_without_case(dir.path(), {"\xC3\x89T\xC3\xA9"}).found());
    // The two letters differ in their second byte, 0x89 against 0xA9. Neither lies in A-Z, so they
    // stay different, while T and t above match.
    EXPECT_FALSE(resolve_without_case(dir.path(), {"\xC3\xA9t\xC3\xA9"}).found());
}

TEST(CasePath, SplitsAtBothSeparatorsAndDropsEmptyParts) {
    EXPECT_EQ(path_parts("\\\\Games\\Deus Ex/System\\\\"),
              (std::vector<std::string>{"Games", "Deus Ex", "System"}));
    EXPECT_TRUE(path_parts("").empty());
}

} // namespace
} // namespace varnwick
