#pragma once
// What an operation over the IBDs could not do, so that the window and the
// command line can say so. Nothing here is ever left out silently.
#include <string>
#include <vector>

namespace varnwick {

struct FileFailure {
    std::string path;
    std::string reason; // the system's words, e.g. "Permission denied"
};

struct OperationReport {
    std::vector<FileFailure> failures;
    // Base names too long for the suffixed form (more than 52 bytes), once each.
    std::vector<std::string> refused_names;
    bool files_changed = false; // some name field was written

    bool ok() const { return failures.empty(); }
};

// The window goes on with the other IBDs; the command line stops at once.
enum class OnFileFailure { carry_on, stop };

} // namespace varnwick
