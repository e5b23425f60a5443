#pragma once
// Runs the Linux program to its end with exact words, environment and working
// folder, its output caught in files (so that it is no terminal).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace varnwick::linux_cli {

struct ProgramRun {
    int exit_code = -1; // -1: it did not end by itself
    std::string out;
    std::string err;
};

// Where a standard stream of the run goes when it is not caught in a file.
enum class Stream {
    caught,      // a file, read back into the run's text
    full_disk,   // /dev/full: every write fails with ENOSPC
    closed,      // no open file
    closed_pipe, // a pipe whose reading end is closed: EPIPE
};

struct RunSetup {
    // `error_on_terminal`: standard error goes to a terminal of the test's
    // own (a pseudo-terminal), whose output comes back in `err`.
    bool error_on_terminal = false;
    Stream out = Stream::caught;
    Stream err = Stream::caught;
    std::filesystem::path program = VARNWICK_LINUX_PROGRAM;
};

// `environment` is the whole environment of the run: nothing of the test's own.
ProgramRun run_program(const std::vector<std::string>& words,
                       const std::map<std::string, std::string>& environment,
                       const std::filesystem::path& working_folder, const RunSetup& setup = {});

// A child process started with exactly these words, in `folder` when one is
// given; ended (by its id) and waited for at the end.
class StandIn {
public:
    StandIn(const std::filesystem::path& program, const std::vector<std::string>& words,
            const std::filesystem::path& folder = {});
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    int pid() const { return pid_; }

private:
    int pid_ = -1;
};

// Waits until the process `pid` runs the program whose first word is
// `first_word` (after its exec), a state that stays; false after ten seconds.
bool wait_for_exec(int pid, const std::string& first_word);

} // namespace varnwick::linux_cli
