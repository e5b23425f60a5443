#pragma once
// Standard output and standard error as command-line tools treat them: a run
// whose output could not be written fails.
namespace varnwick::linux_cli {

// Before anything else: SIGPIPE is ignored, so that a closed pipe shows as a
// failed write instead of ending the program midway through its writes.
void guard_standard_streams();

// After everything else: flushes both streams. When standard output could not
// be written, says so on standard error (but not for a closed pipe, as
// command-line tools do) and gives exit_error; when standard error could not
// be written, gives exit_error quietly. Otherwise gives `exit_code`.
int finish_output(int exit_code);

} // namespace varnwick::linux_cli
