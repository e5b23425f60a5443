#pragma once
// Runs the stand-in installer `splash_host` as a process of its own and reads
// its report: one "name=value" line each, plus "exit" with its exit code.
#include <map>
#include <string>
#include <vector>

namespace brightmoth::testing {

using HostReport = std::map<std::string, std::string>;

struct HostRun {
    int string_size = 64;
    int below = 0;
    std::vector<std::string> options;
    // The stack's texts from the top down.
    std::vector<std::string> entries;
};

HostReport run_host(const HostRun& run);

std::string describe(const HostReport& r);
// The value as a number, or -1 when the report lacks it.
long number(const HostReport& r, const std::string& name);
// The value, or "<missing>".
std::string value(const HostReport& r, const std::string& name);

// The outcome every run shares: the host ran to its end and unloaded the DLL,
// and the result is on top of the entries below, which stayed as they were.
void expect_clean_end(const HostReport& r, const std::string& result, int below);

int screen_bits_per_pixel();

} // namespace brightmoth::testing
