#pragma once
// Fakes of the install's lock and of the wait for it: a lock that another run
// holds for a given number of tries, and a wait whose clock moves only by its
// pauses, so that a wait of a minute takes no time and no test depends on one.
#include "ibd/install_lock.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace varnwick::testing {

class ScriptedLock final : public InstallLock {
public:
    // Tries that find the lock held by another run before it is free; -1: it
    // never is.
    int held_for_tries = 0;
    std::set<std::string> not_lockable; // files that do not open
    // Where "lock <file>" and "unlock" go, when set.
    std::vector<std::string>* log = nullptr;

    int tries = 0; // counted once per file tried
    int unlocks = 0;
    bool holding = false;

    LockTry try_lock(const std::string& ibd) override {
        ++tries;
        if (not_lockable.count(ibd) != 0) {
            return LockTry::not_lockable;
        }
        if (held_for_tries < 0 || held_for_tries > 0) {
            if (held_for_tries > 0) {
                --held_for_tries;
            }
            return LockTry::held;
        }
        holding = true;
        if (log != nullptr) {
            log->push_back("lock " + ibd);
        }
        return LockTry::taken;
    }
    void unlock() override {
        if (!holding) {
            return;
        }
        holding = false;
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

    void show_lock_wait(bool waiting, std::chrono::milliseconds bound) override {
        shown.push_back(waiting ? "wait on " + std::to_string(bound.count()) : "wait off");
    }
    void pause(std::chrono::milliseconds time) override {
        pauses.push_back(time);
        clock += time;
    }
    std::chrono::steady_clock::time_point now() const override { return clock; }
};

} // namespace varnwick::testing
