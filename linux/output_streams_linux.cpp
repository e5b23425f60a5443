#include "linux/output_streams_linux.h"

#include "linux/run_messages.h"
#include "presets/command_line_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace varnwick::linux_cli {

void guard_standard_streams() {
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {

// A write that failed before the last flush (output longer than the stream's
// buffer) may have left no errno; on a pipe that is its reader's end.
bool closed_pipe(int error) {
    struct stat status {};
    return error == EPIPE || (error == 0 && fstat(STDOUT_FILENO, &status) == 0 &&
                              (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)));
}

} // namespace

int finish_output(int exit_code) {
    errno = 0;
    const bool out_ok = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    const int out_error = errno;
    if (!out_ok && !closed_pipe(out_error)) {
        std::fprintf(stderr, "varnwick: %s\n",
                     output_fault_line(std::strerror(out_error != 0 ? out_error : EIO)).c_str());
    }
    const bool err_ok = std::fflush(stderr) == 0 && std::ferror(stderr) == 0;
    return out_ok && err_ok ? exit_code : exit_error;
}

} // namespace varnwick::linux_cli
