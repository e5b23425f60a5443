#include "checklist/file_stamper_win.h"

#include "tests/support/temp_dir.h"
#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <string>

namespace varnwick {
namespace {

using testing::TempDir;

win::KernelHandle open_for_writing(const std::string& path) {
    return win::KernelHandle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
}

std::int64_t system_time() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// A write in place, then the modification time given back as it was, as a
// copy that keeps times (cp -a) leaves it: the stamp differs all the same.
TEST(WinFileStamper, AFileLooksTheSameUntilItChangesAlsoWithItsOldTimeSetBack) {
    TempDir dir;
    const std::string a = dir.write("a.ibd", std::string(100, 'x')).string();
    const std::string b = dir.write("B.ibd", std::string(100, 'y')).string();
    WinFileStamper stamper;
    const auto first = stamper.stamp({a, b});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].found);
    EXPECT_TRUE(first[1].found);
    EXPECT_EQ(first[0].size, 100u);
    EXPECT_NE(first[0].file_id, first[1].file_id);
    EXPECT_EQ(stamper.stamp({a, b}), first);

    // The change time moves in steps of the host's clock tick (10 ms at
    // most): once one has passed, a write cannot share the stamp's time.
    while (system_time() < first[0].changed + 200'000) {
        Sleep(1);
    }
    {
        const win::KernelHandle file = open_for_writing(a);
        ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
        FILETIME created{}, accessed{}, written{};
        ASSERT_TRUE(GetFileTime(file.get(), &created, &accessed, &written));
        DWORD done = 0;
        ASSERT_TRUE(WriteFile(file.get(), "z", 1, &done, nullptr));
        ASSERT_TRUE(FlushFileBuffers(file.get()));
        ASSERT_TRUE(SetFileTime(file.get(), &created, &accessed, &written));
    }
    const auto after = stamper.stamp({a, b});
    EXPECT_EQ(after[0].size, first[0].size);
    EXPECT_EQ(after[0].modified, first[0].modified);
    EXPECT_NE(after[0], first[0]);
    EXPECT_EQ(after[1], first[1]);
}

TEST(WinFileStamper, AFilePutInAnothersPlaceAndAMissingOneDiffer) {
    TempDir dir;
    const std::string a = dir.write("a.ibd", std::string(100, 'x')).string();
    const std::string copy = dir.write("copy.ibd", std::string(100, 'x')).string();
    WinFileStamper stamper;
    const auto first = stamper.stamp({a});
    ASSERT_TRUE(MoveFileExA(copy.c_str(), a.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_NE(stamper.stamp({a})[0].file_id, first[0].file_id);

    const auto missing = stamper.stamp({(dir.path() / "gone.ibd").string()});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].found);
}

} // namespace
} // namespace varnwick
