#pragma once
// Runs the stand-in installer `splash_host` as a process of its own and reads
// its report: one "name=value" line each, plus "exit" with its exit code.
#include <map>
#include <string>
#include <vector>

namespace brightmoth::testing {

using host_report = std::map<std::string, std::string>;

struct host_run {
    int string_size = 64;
    int below = 0;
    std::vector<std::string> options;
    // The stack's texts from the top down.
    std::vector<std::string> entries;
};

host_report run_host(const host_run& run);

std::string describe(const host_report& r);
// The value as a number, or -1 when the report lacks it.
long number(const host_report& r, const std::string& name);
// The value, or "<missing>".
std::string value(const host_report& r, const std::string& name);

// The outcome every run shares: the host ran to its end and unloaded the DLL,
// and the result is on top of the entries below, which stayed as they were.
void expect_clean_end(const host_report& r, const std::string& result, int below);

int screen_bits_per_pixel();

} // namespace brightmoth::testing
