/*
 * Starts the host program with its output on a pipe, collects that output until the pipe closes,
 * and turns it into a map of names and values. The stack entries travel in a scratch file, the
 * other settings on a quoted command line. A run that cannot be started still gives a map, with
 * the reason under "exit", so the shared checks on the map fail with a readable message.
 */
#include "splash/tests/host_driver.h"
#include "tests/support/temp_dir.h"
#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace brightmoth::testing {

namespace {

namespace fs = std::filesystem;

// The host and the DLL are looked for beside the running test program, whatever the current
// directory is.
fs::path own_folder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// One argument as the C runtime splits a command line.
std::string quoted(const std::string& arg) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows, so they are held back until the next
        // character is known. Before a quote each is doubled and one more escapes the quote: two
        // backslashes and a quote become five backslashes and a quote.
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // The closing quote follows these, so a path ending in a backslash would otherwise escape it
    // and run into the next argument.
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

// Splits at the first '=', so a value may itself contain one. Lines without '=' are dropped, and a
// name reported twice keeps its last value.
HostReport parse_report(const std::string& output, DWORD exit_code) {
    HostReport r{{"exit", std::to_string(exit_code)}};
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            r[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return r;
}

} // namespace

HostReport run_host(const HostRun& run) {
    // The entries go through a file: a command line holds at most 32,767
    // characters, less than a few long entries take.
    const varnwick::testing::TempDir scratch;
    std::string entry_lines;
    for (const auto& entry : run.entries) {
        entry_lines += entry + "\n";
    }
    const fs::path entries = scratch.write("entries.txt", entry_lines);

    const fs::path folder = own_folder();
    std::vector<std::string> args = {(folder / "splash_host.exe").string(),
                                     (folder / "brightmoth.dll").string(),
                                     std::to_string(run.string_size),
                                     "--below",
                                     std::to_string(run.below),
                                     "--entries-from",
                                     entries.string()};
    args.insert(args.end(), run.options.begin(), run.options.end());
    std::string command;
    for (const auto& arg : args) {
        command += quoted(arg);
        command += ' ';
    }

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
        return {{"exit", "no pipe"}};
    }
    // Both ends were created inheritable; the host needs just the write end.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::vector<char> command_line(command.begin(), command.end());
    command_line.push_back('\0');
    const BOOL started = CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // While this process holds a write end too, the pipe never reports its end and the read loop
    // below would not finish.
    CloseHandle(write_end);
    if (!started) {
        CloseHandle(read_end);
        return {{"exit", "not started"}};
    }
    std::string output;
    char chunk[4096];
    DWORD got = 0;
    // Reading comes before waiting: a host with more output than the pipe holds would block in its
    // write and never exit.
    while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        output.append(chunk, got);
    }
    CloseHandle(read_end);
    // The host gives up by itself after 20 s; this only guards against a host
    // that cannot even do that.
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 9);
    }
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return parse_report(output, exit_code);
}

std::string describe(const HostReport& r) {
    std::string out;
    for (const auto& [name, text] : r) {
        out += name + "=" + text + "\n";
    }
    return out;
}

// A value that does not start with a number makes std::stol throw, which fails the test.
long number(const HostReport& r, const std::string& name) {
    const auto it = r.find(name);
    return it == r.end() ? -1 : std::stol(it->second);
}

std::string value(const HostReport& r, const std::string& name) {
    const auto it = r.find(name);
    return it == r.end() ? "<missing>" : it->second;
}

// The entry count is below + 1 because the splash's own entries are gone and one result has taken
// their place.
void expect_clean_end(const HostReport& r, const std::string& result, int below) {
    EXPECT_EQ(value(r, "exit"), "0") << describe(r);
    EXPECT_EQ(value(r, "unloaded"), "yes") << describe(r);
    EXPECT_EQ(value(r, "result"), result) << describe(r);
    EXPECT_EQ(value(r, "below"), "intact") << describe(r);
    EXPECT_EQ(number(r, "entries_after"), below + 1) << describe(r);
}

int screen_bits_per_pixel() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

} // namespace brightmoth::testing
