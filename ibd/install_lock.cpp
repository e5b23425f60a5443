#include "ibd/install_lock.h"

#include "ibd/binary_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace varnwick {
namespace {

struct Attempt {
    LockTry result = LockTry::taken;
    std::string held_file;              // with `held`: the IBD another run holds
    std::vector<std::string> ibd_files; // with `taken`: the listing to work on
};

// One try at the whole hold: every writable IBD of a listing, and then of
// each new listing, until one brings no path that was not looked at yet.
// Nothing is held when it returns `held`. A file that does not open is passed
// over: no run can lock it, and so none can write it either.
Attempt try_every_lock(InstallLock& lock, const IbdLister& list_ibds) {
    std::set<std::string> looked_at;
    Attempt attempt;
    for (;;) {
        attempt.ibd_files = list_ibds();
        bool anything_new = false;
        for (const auto& ibd : attempt.ibd_files) {
            if (!looked_at.insert(ibd).second) {
                continue;
            }
            anything_new = true;
            if (!marked_read_only(ibd) && lock.try_lock(ibd) == LockTry::held) {
                lock.unlock_all();
                return {LockTry::held, ibd, {}};
            }
        }
        if (!anything_new) {
            return attempt;
        }
    }
}

// A file that the run may not write: never open, and why.
class HeldByAnotherRun final : public IbdFile {
public:
    bool is_open() const override { return false; }
    const std::string& reason() const override { return reason_; }
    bool access_denied() const override { return false; }
    std::size_t read(char*, std::size_t) override { return 0; }
    bool failed() const override { return true; }
    bool write_at(std::uint64_t, std::string_view) override { return false; }

private:
    std::string reason_{held_by_another_run_reason};
};

} // namespace

std::chrono::milliseconds lock_wait_bound_from_environment() {
    const char* text = std::getenv(lock_wait_variable);
    if (text == nullptr) {
        return install_lock_wait_bound;
    }
    long long milliseconds = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, milliseconds);
    if (error != std::errc{} || stop != end || milliseconds < 0 ||
        milliseconds >= install_lock_wait_bound.count()) {
        return install_lock_wait_bound;
    }
    return std::chrono::milliseconds(milliseconds);
}

InstallLockHold::InstallLockHold(InstallLock& lock, const IbdLister& list_ibds,
                                 LockWaiting& waiting, std::chrono::milliseconds bound)
    : lock_(lock) {
    Attempt attempt = try_every_lock(lock, list_ibds);
    if (attempt.result == LockTry::held) {
        waiting.show_lock_wait(true, bound);
        const auto give_up = waiting.now() + bound;
        while (attempt.result == LockTry::held && waiting.now() < give_up) {
            file_ = attempt.held_file;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(give_up - waiting.now());
            waiting.pause(std::clamp(left, std::chrono::milliseconds{1}, install_lock_retry));
            attempt = try_every_lock(lock, list_ibds);
        }
        waiting.show_lock_wait(false, bound);
    }
    if (attempt.result == LockTry::held) {
        file_ = std::move(attempt.held_file);
        return;
    }
    taken_ = true;
    held_ = true;
    ibd_files_ = std::move(attempt.ibd_files);
}

InstallLockHold::~InstallLockHold() {
    release();
}

void InstallLockHold::release() {
    if (held_) {
        lock_.unlock_all();
        held_ = false;
        held_for_write_.clear();
    }
}

LockTry InstallLockHold::hold_for_write(const std::string& ibd) {
    if (held_for_write_.find(ibd) != held_for_write_.end()) {
        return LockTry::taken;
    }
    const LockTry result = lock_.try_lock(ibd);
    if (result == LockTry::taken) {
        held_for_write_.insert(ibd);
    }
    return result;
}

OpenIbdFile writes_only_to_held_files(InstallLockHold& hold, OpenIbdFile open) {
    return [&hold, open = std::move(open)](const std::string& path,
                                           const char* mode) -> std::unique_ptr<IbdFile> {
        if (std::string_view(mode) != "rb" && hold.hold_for_write(path) == LockTry::held) {
            return std::make_unique<HeldByAnotherRun>();
        }
        return open(path, mode);
    };
}

} // namespace varnwick
