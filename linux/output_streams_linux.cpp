#include "linux/output_streams_linux.h"

#include "linux/run_messages.h"
#include "presets/command_line_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnwick::linux_cli {

void guard_standard_streams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // open gives the lowest free number: this one.
            const int opened = open("/dev/null", O_RDONLY);
            if (opened != fd && opened >= 0) {
                close(opened);
            }
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {

// Each line is flushed as it is printed, so the write that failed may lie
// before the last flush, its errno gone; a pipe's failure is then its reader's end.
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
