#pragma once
// What an operation over the IBDs could not do, so that the window and the
// command line can say so. Nothing here is ever left out silently.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

struct FileFailure {
    std::string path;
    std::string reason; // the system's words, e.g. "Permission denied"
    // The system denied access (ERROR_ACCESS_DENIED on Windows, EACCES or
    // EPERM elsewhere), as for a game under Program Files run without the
    // administrator's rights.
    bool access_denied = false;
};

struct OperationReport {
    std::vector<FileFailure> failures;
    // Base names too long for the suffixed form (more than 52 bytes), once each.
    std::vector<std::string> refused_names;
    bool files_changed = false; // some name field was written
    // The IBDs in which some name field was written, in the order written,
    // and how many name fields each: a count per block of writes, not per name.
    std::vector<std::string> changed_ibds;
    std::vector<std::size_t> names_written_in;
    // The base names of the textures whose records a preset's IBD pass wrote,
    // by the form written: a texture counts where any record of it was
    // mended, also where its tick did not change.
    std::set<std::string, std::less<>> textures_suffixed;
    std::set<std::string, std::less<>> textures_made_plain;

    bool ok() const { return failures.empty(); }

    // An operation walks each IBD once, so the writes to one file come one
    // after the other: the last path is the only one to look at.
    void note_changed(const std::string& path, std::size_t names) {
        files_changed = true;
        if (changed_ibds.empty() || changed_ibds.back() != path) {
            changed_ibds.push_back(path);
            names_written_in.push_back(0);
        }
        names_written_in.back() += names;
    }

    void note_texture_written(std::string_view base, bool suffixed) {
        auto& textures = suffixed ? textures_suffixed : textures_made_plain;
        if (textures.find(base) == textures.end()) {
            textures.emplace(base);
        }
    }

    void note_refused(std::string_view base) {
        if (std::find(refused_names.begin(), refused_names.end(), base) == refused_names.end()) {
            refused_names.emplace_back(base);
        }
    }
};

// The window goes on with the other IBDs; the command line stops at once.
enum class OnFileFailure { carry_on, stop };

} // namespace varnwick
