#include "ibd/install_lock.h"

#include "ibd/binary_file.h"
#include "tests/support/scripted_lock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using namespace std::chrono_literals;
using testing::ClockedWaiting;
using testing::ScriptedLock;
using Files = std::vector<std::string>;
using FileSet = std::set<std::string>;

// IBDs on disk, so that marks such as read-only are real, and a listing of
// them that a test may change between two looks at the folder.
struct Install {
    testing::TempDir dir;
    Files files{dir.write("a.ibd", "a").string(), dir.write("b.ibd", "b").string(),
                dir.write("c.ibd", "c").string()};
    Files listing = files;
    int listings = 0;

    std::string add(const std::string& name) { return dir.write(name, "x").string(); }
    IbdLister lister() {
        return [this] {
            ++listings;
            return listing;
        };
    }
    void set_read_only(const std::string& file, bool read_only) {
        std::error_code gone; // a file that a test removed stays removed
        // No write bit at all, whatever the umask left for group and others.
        constexpr auto write_bits = std::filesystem::perms::owner_write |
                                    std::filesystem::perms::group_write |
                                    std::filesystem::perms::others_write;
        std::filesystem::permissions(
            file, read_only ? write_bits : std::filesystem::perms::owner_write,
            read_only ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
            gone);
    }
};

TEST(InstallLock, AFreeLockIsTakenOnEveryIbdInListOrderWithoutAWait) {
    Install install;
    ScriptedLock lock;
    Files log;
    lock.log = &log;
    ClockedWaiting waiting;
    {
        const InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
        EXPECT_TRUE(hold.taken());
        EXPECT_EQ(hold.ibd_files(), install.files);
        EXPECT_TRUE(hold.file().empty());
        EXPECT_EQ(lock.holding, FileSet(install.files.begin(), install.files.end()));
        EXPECT_EQ(log, (Files{"lock " + install.files[0], "lock " + install.files[1],
                              "lock " + install.files[2]}));
        EXPECT_TRUE(waiting.shown.empty());
        EXPECT_TRUE(waiting.pauses.empty());
        // Listed once more once all were held, to find those that came meanwhile.
        EXPECT_EQ(install.listings, 2);
    }
    EXPECT_TRUE(lock.holding.empty());
    EXPECT_EQ(lock.unlocks, 1);
}

// A read-only IBD is never opened for writing, so no run can write it and it
// need not be locked; one that does not open cannot be written either.
TEST(InstallLock, PassesOverIbdsThatAreReadOnlyOrDoNotOpen) {
    Install install;
    install.set_read_only(install.files[0], true);
    ScriptedLock lock;
    lock.not_lockable = {install.files[1]};
    ClockedWaiting waiting;
    const InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
    EXPECT_TRUE(hold.taken());
    EXPECT_EQ(hold.ibd_files(), install.files); // the run still works on every one
    EXPECT_EQ(lock.holding, FileSet{install.files[2]});
    EXPECT_EQ(lock.tries, 2); // the read-only one is not even opened
    install.set_read_only(install.files[0], false);
}

// No IBD can be written by anyone: there is nothing to keep apart.
TEST(InstallLock, WithNoLockableIbdTheRunGoesOnWithoutALock) {
    for (const bool any_ibd : {false, true}) {
        Install install;
        ScriptedLock lock;
        if (any_ibd) {
            lock.not_lockable = {install.files.begin(), install.files.end()};
        } else {
            install.listing.clear();
        }
        ClockedWaiting waiting;
        const InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
        EXPECT_TRUE(hold.taken());
        EXPECT_EQ(hold.ibd_files(), install.listing);
        EXPECT_TRUE(hold.file().empty());
        EXPECT_TRUE(lock.holding.empty());
        EXPECT_TRUE(waiting.shown.empty());
    }
}

TEST(InstallLock, WaitsForAnotherRunSayingSoUntilItEnds) {
    Install install;
    ScriptedLock lock;
    lock.held_for_tries = 5;
    ClockedWaiting waiting;
    const InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
    EXPECT_TRUE(hold.taken());
    EXPECT_EQ(hold.file(), install.files[0]);
    EXPECT_EQ(lock.holding.size(), 3u);
    EXPECT_EQ(waiting.shown, (Files{"wait on 60000", "wait off"}));
    EXPECT_EQ(waiting.pauses, std::vector<std::chrono::milliseconds>(5, install_lock_retry));
}

// All or none: a run that finds one IBD held keeps none of the others while
// it waits, so two runs that each got some never wait for each other.
TEST(InstallLock, GivesBackWhatItTookWhenOneIbdIsHeldAndTakesAllOnceFree) {
    Install install;
    ScriptedLock lock;
    Files log;
    lock.log = &log;
    lock.held_by_other = {install.files[2]};
    ClockedWaiting waiting;
    std::vector<FileSet> held_at_pauses;
    int pauses = 0;
    waiting.at_pause = [&] {
        held_at_pauses.push_back(lock.holding);
        if (++pauses == 3) {
            lock.held_by_other.clear();
        }
    };
    const InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
    EXPECT_TRUE(hold.taken());
    EXPECT_EQ(hold.file(), install.files[2]);
    EXPECT_EQ(held_at_pauses, std::vector<FileSet>(3));
    EXPECT_EQ(lock.holding.size(), 3u);
    EXPECT_EQ(log.front(), "lock " + install.files[0]);
    EXPECT_EQ(log[2], "unlock");
}

TEST(InstallLock, GivesUpWhenTheOtherRunHoldsOnPastTheBound) {
    for (const auto bound : {0ms, 120ms, install_lock_wait_bound}) {
        Install install;
        ScriptedLock lock;
        lock.held_by_other = {install.files[1]};
        ClockedWaiting waiting;
        const auto start = waiting.clock;
        {
            const InstallLockHold hold(lock, install.lister(), waiting, bound);
            EXPECT_FALSE(hold.taken()) << bound.count();
            EXPECT_EQ(hold.file(), install.files[1]);
            EXPECT_TRUE(hold.ibd_files().empty());
            EXPECT_TRUE(lock.holding.empty());
            EXPECT_EQ(waiting.shown,
                      (Files{"wait on " + std::to_string(bound.count()), "wait off"}));
            // The whole bound was waited, and not a pause more.
            EXPECT_EQ(waiting.clock - start, bound);
        }
        EXPECT_TRUE(lock.holding.empty());
    }
}

// The listing after the last lock is the one the run works on: a map that
// came while the run took the locks is locked too before the run goes on,
// and one that another run holds sends it back to wait.
TEST(InstallLock, TakesTheIbdsThatAppearedWhileItTookTheLocks) {
    for (const bool new_one_held : {false, true}) {
        Install install;
        const std::string new_first = install.add("0.ibd");
        ScriptedLock lock;
        if (new_one_held) {
            lock.held_by_other = {new_first};
        }
        ClockedWaiting waiting;
        waiting.at_pause = [&] { lock.held_by_other.clear(); };
        const IbdLister lister = [&] {
            // The map is copied in once the first listing was made.
            if (install.listings++ == 1) {
                install.listing.insert(install.listing.begin(), new_first);
            }
            return install.listing;
        };
        const InstallLockHold hold(lock, lister, waiting, install_lock_wait_bound);
        EXPECT_TRUE(hold.taken());
        EXPECT_EQ(hold.ibd_files(), install.listing);
        EXPECT_EQ(hold.ibd_files().front(), new_first);
        EXPECT_EQ(lock.holding.size(), 4u);
        EXPECT_EQ(waiting.pauses.size(), new_one_held ? 1u : 0u) << new_one_held;
    }
}

// A file the run holds already, met under another name (renamed while it
// took the locks, or a second link in the folder), is its own: no wait.
TEST(InstallLock, NeverWaitsForAFileItHoldsUnderAnotherName) {
    Install install;
    const std::string renamed = install.dir.path().string() + "/A.ibd";
    ScriptedLock lock;
    lock.file_of[renamed] = install.files[0];
    ClockedWaiting waiting;
    const IbdLister lister = [&] {
        if (install.listings++ == 1) {
            install.listing[0] = renamed;
        }
        return install.listing;
    };
    const InstallLockHold hold(lock, lister, waiting, install_lock_wait_bound);
    EXPECT_TRUE(hold.taken());
    EXPECT_EQ(hold.ibd_files()[0], renamed);
    EXPECT_TRUE(waiting.pauses.empty());
}

// While run B holds every writable IBD of its listing, each change of the
// Maps folder leaves run A still waiting, and A gets in once B ends.
TEST(InstallLock, NoChangeOfTheMapsFolderLetsASecondRunInWhileTheFirstHoldsIt) {
    struct Trigger {
        const char* name;
        void (*change)(Install&, ScriptedLock&);
    };
    const Trigger triggers[] = {
        {"no change", [](Install&, ScriptedLock&) {}},
        {"first map replaced by a new file of its name",
         [](Install& install, ScriptedLock& lock) {
             lock.file_of[install.files[0]] = install.files[0] + " (new)";
         }},
        {"every map but the last replaced",
         [](Install& install, ScriptedLock& lock) {
             lock.file_of[install.files[0]] = install.files[0] + " (new)";
             lock.file_of[install.files[1]] = install.files[1] + " (new)";
         }},
        {"a map added that sorts first",
         [](Install& install, ScriptedLock&) {
             install.listing.insert(install.listing.begin(), install.add("0.ibd"));
         }},
        {"a map added in the middle",
         [](Install& install, ScriptedLock&) {
             install.listing.insert(install.listing.begin() + 1, install.add("b0.ibd"));
         }},
        {"first map removed",
         [](Install& install, ScriptedLock&) {
             std::filesystem::remove(install.files[0]);
             install.listing.erase(install.listing.begin());
         }},
        {"first map renamed in letter case",
         [](Install& install, ScriptedLock& lock) {
             const std::string renamed = install.dir.path().string() + "/A.ibd";
             lock.file_of[renamed] = install.files[0];
             install.listing[0] = renamed;
         }},
        {"first map made read-only",
         [](Install& install, ScriptedLock&) { install.set_read_only(install.files[0], true); }},
        {"first map made writable (B found it read-only)",
         [](Install& install, ScriptedLock& lock) { lock.held_by_other.erase(install.files[0]); }},
        {"another install's folder with a map linked from this one",
         [](Install& install, ScriptedLock& lock) {
             const std::string own = install.dir.path().string() + "/other/a.ibd";
             const std::string linked = install.dir.path().string() + "/other/b.ibd";
             lock.file_of[linked] = install.files[1];
             install.listing = {own, linked};
         }},
    };
    for (const auto& trigger : triggers) {
        Install install;
        ScriptedLock lock;
        // Run B holds every writable IBD of the listing it works on.
        lock.held_by_other = {install.files.begin(), install.files.end()};
        trigger.change(install, lock);
        ClockedWaiting waiting;
        bool b_ended = false;
        int pauses = 0;
        waiting.at_pause = [&] {
            // A holds nothing while it waits; B ends after some looks.
            EXPECT_TRUE(lock.holding.empty()) << trigger.name;
            if (++pauses == 4) {
                lock.held_by_other.clear();
                b_ended = true;
            }
        };
        const InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
        EXPECT_TRUE(hold.taken()) << trigger.name;
        EXPECT_TRUE(b_ended) << trigger.name;
        EXPECT_EQ(hold.ibd_files(), install.listing) << trigger.name;
        install.set_read_only(install.files[0], false);
    }
}

TEST(InstallLock, ReleaseGivesTheLockBackOnce) {
    Install install;
    ScriptedLock lock;
    ClockedWaiting waiting;
    {
        InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
        hold.release();
        EXPECT_TRUE(lock.holding.empty());
        hold.release();
    }
    EXPECT_EQ(lock.unlocks, 1);
}

// The whole Maps folder replaced while the run held it: before its first
// write into a file the run holds it, takes it when no run does, and leaves
// it alone when another run took it meanwhile.
TEST(InstallLock, HoldsEachFileBeforeItsFirstWrite) {
    const struct {
        const char* name;
        bool replaced;
        bool other_run_holds_new_file;
        LockTry result;
    } cases[] = {
        {"the file it took", false, false, LockTry::taken},
        {"a new file that no run holds", true, false, LockTry::taken},
        {"a new file that another run holds", true, true, LockTry::held},
    };
    for (const auto& c : cases) {
        Install install;
        ScriptedLock lock;
        ClockedWaiting waiting;
        InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
        ASSERT_TRUE(hold.taken()) << c.name;
        const std::string path = install.files[1];
        const std::string new_file = path + " (new)";
        if (c.replaced) {
            lock.file_of[path] = new_file;
        }
        if (c.other_run_holds_new_file) {
            lock.held_by_other.insert(new_file);
        }
        EXPECT_EQ(hold.hold_for_write(path), c.result) << c.name;
        EXPECT_EQ(lock.holding.count(lock.file_named(path)), c.result == LockTry::taken ? 1U : 0U)
            << c.name;
        // Looked at once per operation where it is the run's own.
        const int tries = lock.tries;
        EXPECT_EQ(hold.hold_for_write(path), c.result) << c.name;
        EXPECT_EQ(lock.tries, tries + (c.result == LockTry::taken ? 0 : 1)) << c.name;
    }
}

TEST(InstallLock, OpensForWritingOnlyFilesItHolds) {
    Install install;
    ScriptedLock lock;
    ClockedWaiting waiting;
    InstallLockHold hold(lock, install.lister(), waiting, install_lock_wait_bound);
    ASSERT_TRUE(hold.taken());
    // Every file replaced; another run took the new second one.
    for (const auto& file : install.files) {
        lock.file_of[file] = file + " (new)";
    }
    lock.held_by_other.insert(install.files[1] + " (new)");
    std::vector<std::string> opened;
    const OpenIbdFile open = writes_only_to_held_files(
        hold, [&](const std::string& path, const char* mode) -> std::unique_ptr<IbdFile> {
            opened.push_back(std::string(mode) + " " + path);
            return open_binary_file(path, mode);
        });
    const int tries = lock.tries;
    EXPECT_TRUE(open(install.files[1], "rb")->is_open()); // reading needs no hold
    EXPECT_EQ(lock.tries, tries);
    EXPECT_TRUE(open(install.files[0], "r+b")->is_open());
    const auto refused = open(install.files[1], "r+b");
    EXPECT_FALSE(refused->is_open());
    EXPECT_EQ(refused->reason(), held_by_another_run_reason);
    EXPECT_FALSE(refused->access_denied());
    EXPECT_EQ(opened, (Files{"rb " + install.files[1], "r+b " + install.files[0]}));
    EXPECT_EQ(lock.holding.count(install.files[0] + " (new)"), 1U);
    EXPECT_EQ(lock.holding.count(install.files[1] + " (new)"), 0U);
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
