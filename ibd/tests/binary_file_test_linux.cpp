// The read-only mark on Linux is the one Wine shows varnwick.exe: a file is
// read-only only when no one has a write bit, so a file that only its group
// or others may write is written by both programs alike.
#include "ibd/binary_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnwick {
namespace {

namespace fs = std::filesystem;

TEST(MarkedReadOnly, OnlyAFileWithoutAnyWriteBitIsReadOnly) {
    const struct {
        fs::perms mode;
        bool read_only;
    } cases[] = {
        {fs::perms(0444), true},  {fs::perms(0400), true},  {fs::perms(0555), true},
        {fs::perms(0545), true},  {fs::perms(0644), false}, {fs::perms(0600), false},
        {fs::perms(0464), false}, {fs::perms(0446), false}, {fs::perms(0402), false},
        {fs::perms(0420), false}, {fs::perms(0777), false},
    };
    testing::TempDir dir;
    const auto file = dir.write("map.ibd", "x");
    for (const auto& c : cases) {
        fs::permissions(file, c.mode);
        EXPECT_EQ(marked_read_only(file.string()), c.read_only) << std::oct << int(c.mode);
    }
    // A folder in a map's place is no read-only file; opening it fails for
    // what it is.
    fs::create_directory(dir.path() / "folder.ibd");
    fs::permissions(dir.path() / "folder.ibd", fs::perms(0555));
    EXPECT_FALSE(marked_read_only((dir.path() / "folder.ibd").string()));
    EXPECT_FALSE(marked_read_only((dir.path() / "missing.ibd").string()));
}

} // namespace
} // namespace varnwick
