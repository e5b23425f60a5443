#pragma once
// An environment variable of the driver's own, which the programs it starts
// meanwhile inherit: how a test reaches the programs' test-only hooks.
#include <optional>
#include <string>

namespace varnwick::e2e {

class EnvironmentSetting {
public:
    // Sets `name` to `value` until the end of the scope, then puts back what
    // was there (or nothing).
    EnvironmentSetting(std::string name, const std::string& value);
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

} // namespace varnwick::e2e
