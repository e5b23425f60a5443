#pragma once
// Watches a command-line run from start to end: answers its message boxes and
// notes which of its windows became visible.
#include "tests/e2e/message_box.h"
#include "tests/e2e/program.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varnwick::e2e {

struct CommandLineRun {
    std::vector<BoxSeen> boxes; // in the order they came
    // The progress window's bar width while the first box was up.
    std::optional<int> bar_at_first_box;
    // Told by the program's show hook: only for a program started with
    // `watch_shows` (Program), else empty.
    std::optional<bool> main_window_shown;
    std::optional<bool> progress_window_shown;
    std::optional<std::uint32_t> exit_code; // empty when it did not end within the bound
};

CommandLineRun watch_until_exit(const Program& program, Millis bound);

// The one box of the command line's error path.
inline const BoxSeen error_path_box{"Error!", "Couldn't process presets, please check typing."};

} // namespace varnwick::e2e
