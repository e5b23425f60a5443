/*
 * Saves a process environment variable, overrides it, and restores it on destruction.
 */
#include "tests/e2e/environment.h"

#include <windows.h>

#include <utility>

namespace varnwick::e2e {

EnvironmentSetting::EnvironmentSetting(std::string name, const std::string& value)
    : name_(std::move(name)) {
    const DWORD needed = GetEnvironmentVariableA(name_.c_str(), nullptr, 0);
    if (needed > 0) {
        std::string before(needed, '\0');
        // The size query counts the terminating null, this call does not: "abc" gives 4, then 3.
        before.resize(GetEnvironmentVariableA(name_.c_str(), before.data(), needed));
        before_ = std::move(before);
    }
    SetEnvironmentVariableA(name_.c_str(), value.c_str());
}

EnvironmentSetting::~EnvironmentSetting() {
    // Null deletes the variable, so one absent before is absent again.
    SetEnvironmentVariableA(name_.c_str(), before_ ? before_->c_str() : nullptr);
}

} // namespace varnwick::e2e
