#include "ibd/install_lock.h"

#include "tests/support/scripted_lock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using namespace std::chrono_literals;
using testing::ClockedWaiting;
using testing::ScriptedLock;

// Three IBDs on disk, so that marks such as read-only are real.
struct ThreeIbds {
    testing::TempDir dir;
    std::vector<std::string> files{dir.write("a.ibd", "a").string(),
                                   dir.write("b.ibd", "b").string(),
                                   dir.write("c.ibd", "c").string()};
};

TEST(InstallLock, AFreeLockIsTakenAtTheFirstIbdWithoutAWait) {
    ThreeIbds ibds;
    ScriptedLock lock;
    ClockedWaiting waiting;
    {
        const InstallLockHold hold(lock, ibds.files, waiting, install_lock_wait_bound);
        EXPECT_TRUE(hold.taken());
        EXPECT_EQ(hold.file(), ibds.files[0]);
        EXPECT_TRUE(lock.holding);
        EXPECT_TRUE(waiting.shown.empty());
        EXPECT_TRUE(waiting.pauses.empty());
    }
    EXPECT_FALSE(lock.holding);
    EXPECT_EQ(lock.unlocks, 1);
}

// Every run must pick the same file, also where the first IBDs cannot be
// locked: marked read-only (never opened for writing) or not opening.
TEST(InstallLock, PassesOverIbdsThatAreReadOnlyOrDoNotOpen) {
    ThreeIbds ibds;
    // No write bit at all, whatever the umask left for group and others.
    constexpr auto write_bits = std::filesystem::perms::owner_write |
                                std::filesystem::perms::group_write |
                                std::filesystem::perms::others_write;
    std::filesystem::permissions(ibds.files[0], write_bits, std::filesystem::perm_options::remove);
    ScriptedLock lock;
    lock.not_lockable = {ibds.files[1]};
    ClockedWaiting waiting;
    const InstallLockHold hold(lock, ibds.files, waiting, install_lock_wait_bound);
    EXPECT_TRUE(hold.taken());
    EXPECT_EQ(hold.file(), ibds.files[2]);
    EXPECT_EQ(lock.tries, 2); // the read-only one is not even opened
    std::filesystem::permissions(ibds.files[0], std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// No IBD can be written by anyone: there is nothing to keep apart.
TEST(InstallLock, WithNoLockableIbdTheRunGoesOnWithoutALock) {
    for (const bool any_ibd : {false, true}) {
        ThreeIbds ibds;
        ScriptedLock lock;
        if (any_ibd) {
            lock.not_lockable = {ibds.files.begin(), ibds.files.end()};
        }
        ClockedWaiting waiting;
        const InstallLockHold hold(lock, any_ibd ? ibds.files : std::vector<std::string>{}, waiting,
                                   install_lock_wait_bound);
        EXPECT_TRUE(hold.taken());
        EXPECT_TRUE(hold.file().empty());
        EXPECT_FALSE(lock.holding);
        EXPECT_TRUE(waiting.shown.empty());
    }
}

TEST(InstallLock, WaitsForAnotherRunSayingSoUntilItEnds) {
    ThreeIbds ibds;
    ScriptedLock lock;
    lock.held_for_tries = 5;
    ClockedWaiting waiting;
    const InstallLockHold hold(lock, ibds.files, waiting, install_lock_wait_bound);
    EXPECT_TRUE(hold.taken());
    EXPECT_EQ(hold.file(), ibds.files[0]);
    EXPECT_TRUE(lock.holding);
    EXPECT_EQ(waiting.shown, (std::vector<std::string>{"wait on 60000", "wait off"}));
    EXPECT_EQ(waiting.pauses, std::vector<std::chrono::milliseconds>(5, install_lock_retry));
}

TEST(InstallLock, GivesUpWhenTheOtherRunHoldsOnPastTheBound) {
    for (const auto bound : {0ms, 120ms, install_lock_wait_bound}) {
        ThreeIbds ibds;
        ScriptedLock lock;
        lock.held_for_tries = -1;
        ClockedWaiting waiting;
        const auto start = waiting.clock;
        {
            const InstallLockHold hold(lock, ibds.files, waiting, bound);
            EXPECT_FALSE(hold.taken()) << bound.count();
            EXPECT_EQ(hold.file(), ibds.files[0]);
            EXPECT_EQ(waiting.shown, (std::vector<std::string>{
                                         "wait on " + std::to_string(bound.count()), "wait off"}));
            // The whole bound was waited, and not a pause more.
            EXPECT_EQ(waiting.clock - start, bound);
        }
        EXPECT_EQ(lock.unlocks, 0);
    }
}

TEST(InstallLock, ReleaseGivesTheLockBackOnce) {
    ThreeIbds ibds;
    ScriptedLock lock;
    ClockedWaiting waiting;
    {
        InstallLockHold hold(lock, ibds.files, waiting, install_lock_wait_bound);
        hold.release();
        EXPECT_FALSE(lock.holding);
        hold.release();
    }
    EXPECT_EQ(lock.unlocks, 1);
}

#ifndef _WIN32
// The test-only bound may shorten the wait, never lengthen it.
TEST(InstallLock, TheTestBoundOnlyShortensTheWait) {
    const struct {
        const char* value;
        std::chrono::milliseconds bound;
    } cases[] = {{nullptr, install_lock_wait_bound},
                 {"0", 0ms},
                 {"250", 250ms},
                 {"59999", 59999ms},
                 {"60000", install_lock_wait_bound},
                 {"600000", install_lock_wait_bound},
                 {"-5", install_lock_wait_bound},
                 {"5s", install_lock_wait_bound},
                 {"", install_lock_wait_bound}};
    for (const auto& c : cases) {
        if (c.value == nullptr) {
            unsetenv(lock_wait_variable);
        } else {
            setenv(lock_wait_variable, c.value, 1);
        }
        EXPECT_EQ(lock_wait_bound_from_environment(), c.bound) << (c.value ? c.value : "unset");
    }
    unsetenv(lock_wait_variable);
}
#endif

} // namespace
} // namespace varnwick
