#pragma once
// Fakes of the install's lock and of the wait for it: a lock of many files
// that another run holds for a given number of tries, or holds some files of
// until the test lets them go, and a wait whose clock moves only by its
// pauses, so that a wait of a minute takes no time and no test depends on one.
#include "ibd/install_lock.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace varnwick::testing {

class ScriptedLock final : public InstallLock {
public:
    // Tries (of any file) that find a lock byte held by another run before
    // the other lets go; -1: it never does.
    int held_for_tries = 0;
    std::set<std::string> not_lockable; // paths that do not open
    // Files that another run holds, by the file's name in `file_of`.
    std::set<std::string> held_by_other;
    // The file on disk that a path names, where it is not the path itself: a
    // renamed or linked file, or a new file put in the place of an old one.
    std::map<std::string, std::string> file_of;
    // Where "lock <path>" and "unlock" go, when set.
    std::vector<std::string>* log = nullptr;

    int tries = 0; // counted once per file tried
    int unlocks = 0;
    std::set<std::string> holding; // the files this run holds

    std::string file_named(const std::string& path) const {
        const auto found = file_of.find(path);
        return found == file_of.end() ? path : found->second;
    }

    LockTry try_lock(const std::string& ibd) override {
        ++tries;
        if (not_lockable.count(ibd) != 0) {
            return LockTry::not_lockable;
        }
        const std::string file = file_named(ibd);
        if (holding.count(file) != 0) {
            return LockTry::taken;
        }
        if (held_by_other.count(file) != 0) {
            return LockTry::held;
        }
        if (held_for_tries != 0) {
            if (held_for_tries > 0) {
                --held_for_tries;
            }
            return LockTry::held;
        }
        holding.insert(file);
        if (log != nullptr) {
            log->push_back("lock " + ibd);
        }
        return LockTry::taken;
    }
    void unlock_all() override {
        if (holding.empty()) {
            return;
        }
        holding.clear();
        ++unlocks;
        if (log != nullptr) {
            log->push_back("unlock");
        }
    }
};

class ClockedWaiting : public LockWaiting {
public:
    std::chrono::steady_clock::time_point clock{};
    std::vector<std::string> shown; // "wait on 60000", "wait off"
    std::vector<std::chrono::milliseconds> pauses;
    // What happens meanwhile, at each pause (another run ends, a file moves).
    std::function<void()> at_pause;

    void show_lock_wait(bool waiting, std::chrono::milliseconds bound) override {
        shown.push_back(waiting ? "wait on " + std::to_string(bound.count()) : "wait off");
    }
    void pause(std::chrono::milliseconds time) override {
        pauses.push_back(time);
        clock += time;
        if (at_pause) {
            at_pause();
        }
    }
    std::chrono::steady_clock::time_point now() const override { return clock; }
};

} // namespace varnwick::testing
