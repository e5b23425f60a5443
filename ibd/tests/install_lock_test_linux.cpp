#include "ibd/install_lock_linux.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace varnwick {
namespace {

// Two open-file-description locks conflict also within one process, so two
// locks here stand for two runs.
TEST(LinuxInstallLock, OneRunHoldsTheLockUntilItGivesItBack) {
    testing::TempDir dir;
    const std::string ibd = dir.write("Maps/a.ibd", std::string(100, 'x')).string();
    LinuxInstallLock first;
    LinuxInstallLock second;
    ASSERT_EQ(first.try_lock(ibd), LockTry::taken);
    EXPECT_EQ(second.try_lock(ibd), LockTry::held);
    first.unlock_all();
    EXPECT_EQ(second.try_lock(ibd), LockTry::taken);
    EXPECT_EQ(first.try_lock(ibd), LockTry::held);
}

// A classic record lock ends when the process closes any descriptor of the
// file, as each walk over the IBD does; this one must not.
TEST(LinuxInstallLock, OutlivesTheRunsOwnOpensAndClosesOfTheFile) {
    testing::TempDir dir;
    const std::string ibd = dir.write("a.ibd", std::string(100, 'x')).string();
    LinuxInstallLock first;
    ASSERT_EQ(first.try_lock(ibd), LockTry::taken);
    const int other = ::open(ibd.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    char byte = 0;
    // The file's own bytes are free to read and write.
    EXPECT_EQ(::pread(other, &byte, 1, 0), 1);
    EXPECT_EQ(::pwrite(other, &byte, 1, 0), 1);
    ::close(other);
    LinuxInstallLock second;
    EXPECT_EQ(second.try_lock(ibd), LockTry::held);
}

// The lock is taken on the file the walk writes: a backslash is a byte of its
// name, never a folder's end.
TEST(LinuxInstallLock, LocksTheFileWhoseNameHoldsABackslash) {
    testing::TempDir dir;
    const std::string ibd = dir.write("X\\Y.ibd", std::string(100, 'x')).string();
    LinuxInstallLock first;
    ASSERT_EQ(first.try_lock(ibd), LockTry::taken);
    LinuxInstallLock second;
    EXPECT_EQ(second.try_lock(ibd), LockTry::held);
}

// A run holds every IBD at once; a file it holds, met again by another name
// (a second link, a rename while it took the locks), is its own already.
TEST(LinuxInstallLock, HoldsManyFilesAtOnceAndKnowsItsOwnUnderAnotherName) {
    testing::TempDir dir;
    const std::string a = dir.write("a.ibd", std::string(100, 'x')).string();
    const std::string b = dir.write("b.ibd", std::string(100, 'x')).string();
    const std::string link = (dir.path() / "B.ibd").string();
    std::filesystem::create_hard_link(b, link);
    LinuxInstallLock first;
    ASSERT_EQ(first.try_lock(a), LockTry::taken);
    ASSERT_EQ(first.try_lock(b), LockTry::taken);
    EXPECT_EQ(first.try_lock(link), LockTry::taken);
    LinuxInstallLock second;
    for (const auto& ibd : {a, b, link}) {
        EXPECT_EQ(second.try_lock(ibd), LockTry::held) << ibd;
    }
    first.unlock_all();
    for (const auto& ibd : {a, b, link}) {
        EXPECT_EQ(second.try_lock(ibd), LockTry::taken) << ibd;
    }
    EXPECT_EQ(first.try_lock(link), LockTry::held);
}

TEST(LinuxInstallLock, AFileThatDoesNotOpenForWritingCannotBeLocked) {
    testing::TempDir dir;
    LinuxInstallLock lock;
    EXPECT_EQ(lock.try_lock((dir.path() / "gone.ibd").string()), LockTry::not_lockable);
}

} // namespace
} // namespace varnwick
