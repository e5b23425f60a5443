#include "linux/tests/run_program_linux.h"

#include "tests/support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace varnwick::linux_cli {

namespace {

// The result points into `texts` and ends with the null pointer that exec needs. `texts` must
// outlive the list and stay unchanged, since a reallocation would leave the pointers dangling.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

// In the child: puts `opened` on `fd` and closes it there.
bool move_to(int opened, int fd) {
    if (opened < 0 || dup2(opened, fd) < 0) {
        return false;
    }
    return opened == fd || close(opened) == 0;
}

// In the child: puts the stream on `fd` where `stream` asks, but for a closed
// one, which close_if_asked closes once every other stream is in place (so
// that no file opened later takes its number); false on a failure.
bool place_stream(int fd, Stream stream, const std::filesystem::path& file) {
    switch (stream) {
    case Stream::caught:
        return move_to(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), fd);
    case Stream::full_disk:
        return move_to(open("/dev/full", O_WRONLY), fd);
    case Stream::closed:
        return true;
    case Stream::closed_pipe: {
        int ends[2];
        return pipe(ends) == 0 && close(ends[0]) == 0 && move_to(ends[1], fd);
    }
    }
    return false;
}

bool close_if_asked(int fd, Stream stream) {
    return stream != Stream::closed || close(fd) == 0;
}

} // namespace

ProgramRun run_program(const std::vector<std::string>& words,
                       const std::map<std::string, std::string>& environment,
                       const std::filesystem::path& working_folder, const RunSetup& setup) {
    const bool error_on_terminal = setup.error_on_terminal;
    int terminal = -1;
    int terminal_side = -1;
    if (error_on_terminal && openpty(&terminal, &terminal_side, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    const varnwick::testing::TempDir dir;
    const auto out_file = dir.path() / "out";
    const auto err_file = dir.path() / "err";
    std::vector<std::string> argv{setup.program.string()};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<std::string> envp;
    for (const auto& [name, value] : environment) {
        envp.push_back(name + "=" + value);
    }
    auto argv_list = pointers(argv);
    auto envp_list = pointers(envp);
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        const int none = open("/dev/null", O_RDONLY);
        if (none < 0 || dup2(none, 0) < 0 || chdir(working_folder.c_str()) != 0 ||
            !place_stream(1, setup.out, out_file) ||
            !(error_on_terminal ? dup2(terminal_side, 2) >= 0
                                : place_stream(2, setup.err, err_file)) ||
            !close_if_asked(1, setup.out) || !close_if_asked(2, setup.err)) {
            _exit(127);
        }
        execve(argv_list[0], argv_list.data(), envp_list.data());
        _exit(127);
    }
    ProgramRun run;
    if (error_on_terminal) {
        // Read until the program's side is closed, so that it never waits on
        // a full terminal.
        close(terminal_side);
        char buffer[4096];
        for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
            run.err.append(buffer, static_cast<std::size_t>(got));
        }
        close(terminal);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (setup.out == Stream::caught) {
        run.out = varnwick::testing::read_file(out_file);
    }
    if (!error_on_terminal && setup.err == Stream::caught) {
        run.err = varnwick::testing::read_file(err_file);
    }
    return run;
}

StandIn::StandIn(const std::filesystem::path& program, const std::vector<std::string>& words,
                 const std::filesystem::path& folder) {
    std::vector<std::string> argv = words;
    auto argv_list = pointers(argv);
    std::string path = program.string();
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    // A group of its own, so that what it starts (a shell's sleep) ends
    // with it; set on both sides of the fork, whichever runs first.
    if (pid_ == 0) {
        setpgid(0, 0);
        const int none = open("/dev/null", O_RDWR);
        dup2(none, 0);
        dup2(none, 1);
        dup2(none, 2);
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        execv(path.c_str(), argv_list.data());
        _exit(127);
    }
    setpgid(pid_, pid_);
}

StandIn::~StandIn() {
    kill(-pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
}

bool wait_for_exec(int pid, const std::string& first_word) {
    for (int i = 0; i < 2000; ++i) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
        std::string word;
        std::getline(in, word, '\0');
        if (word == first_word) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace varnwick::linux_cli
