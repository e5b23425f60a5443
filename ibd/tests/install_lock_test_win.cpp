#include "ibd/install_lock_win.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace varnwick {
namespace {

// A lock is the handle's, so two in one process stand for two runs.
TEST(WinInstallLock, OneRunHoldsTheLockUntilItGivesItBack) {
    testing::TempDir dir;
    const std::string ibd = dir.write("a.ibd", std::string(100, 'x')).string();
    WinInstallLock first;
    WinInstallLock second;
    ASSERT_EQ(first.try_lock(ibd), LockTry::taken);
    EXPECT_EQ(second.try_lock(ibd), LockTry::held);
    first.unlock_all();
    EXPECT_EQ(second.try_lock(ibd), LockTry::taken);
    EXPECT_EQ(first.try_lock(ibd), LockTry::held);
}

// Windows' locks are mandatory: the locked byte lies past the file's end, so
// the program's own reads and writes of the file go on as ever.
TEST(WinInstallLock, LeavesTheFilesOwnBytesFreeToReadAndWrite) {
    testing::TempDir dir;
    const std::string ibd = dir.write("a.ibd", std::string(100, 'x')).string();
    WinInstallLock lock;
    ASSERT_EQ(lock.try_lock(ibd), LockTry::taken);
    std::FILE* file = std::fopen(ibd.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    char bytes[100] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), sizeof bytes);
    EXPECT_EQ(std::fseek(file, 10, SEEK_SET), 0);
    EXPECT_EQ(std::fwrite("y", 1, 1, file), 1u);
    EXPECT_EQ(std::fflush(file), 0);
    std::fclose(file);
    EXPECT_EQ(testing::read_file(ibd)[10], 'y');
}

// A run holds every IBD at once; a file it holds, met again by another
// spelling (a rename in letter case while it took the locks), is its own.
TEST(WinInstallLock, HoldsManyFilesAtOnceAndKnowsItsOwnUnderAnotherName) {
    testing::TempDir dir;
    const std::string a = dir.write("a.ibd", std::string(100, 'x')).string();
    const std::string b = dir.write("b.ibd", std::string(100, 'x')).string();
    const std::string b_in_capitals = (dir.path() / "B.IBD").string();
    WinInstallLock first;
    ASSERT_EQ(first.try_lock(a), LockTry::taken);
    ASSERT_EQ(first.try_lock(b), LockTry::taken);
    EXPECT_EQ(first.try_lock(b_in_capitals), LockTry::taken);
    WinInstallLock second;
    for (const auto& ibd : {a, b, b_in_capitals}) {
        EXPECT_EQ(second.try_lock(ibd), LockTry::held) << ibd;
    }
    first.unlock_all();
    for (const auto& ibd : {a, b}) {
        EXPECT_EQ(second.try_lock(ibd), LockTry::taken) << ibd;
    }
    EXPECT_EQ(first.try_lock(b_in_capitals), LockTry::held);
}

TEST(WinInstallLock, AFileThatDoesNotOpenCannotBeLocked) {
    testing::TempDir dir;
    WinInstallLock lock;
    EXPECT_EQ(lock.try_lock((dir.path() / "gone.ibd").string()), LockTry::not_lockable);
}

} // namespace
} // namespace varnwick
