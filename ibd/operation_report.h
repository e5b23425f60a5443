#pragma once
// What an operation over the IBDs could not do, so that the window and the
// command line can say so. Nothing here is ever left out silently.
#include <algorithm>
#include <string>
#include <string_view>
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

    void note_refused(std::string_view base) {
        if (std::find(refused_names.begin(), refused_names.end(), base) == refused_names.end()) {
            refused_names.emplace_back(base);
        }
    }
};

// The window goes on with the other IBDs; the command line stops at once.
enum class OnFileFailure { carry_on, stop };

} // namespace varnwick
