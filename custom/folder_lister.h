#pragma once
// The folder lister, the program's only way of listing a folder's files.
#include <optional>
#include <string>
#include <vector>

namespace varnwick {

// A folder that was not listed, and the system's words for why.
struct FolderFailure {
    std::string folder;
    std::string reason;
    bool operator==(const FolderFailure&) const = default;
};

struct FolderListing {
    std::vector<std::string> names;
    // Set when the folder was not listed. A folder that is not there is told
    // apart from one that is there but cannot be read: only the first may be
    // taken for an optional folder that the install lacks.
    std::optional<FolderFailure> failure;
    bool no_such_folder = false;
};

class FolderLister {
public:
    virtual ~FolderLister() = default;
    // Names (with extension, no folder part, letter case as stored) of the
    // files directly in `folder` that match `pattern` ('*' any run, '?' one
    // character) without regard to letter case; hidden and system files left
    // out; ascending by names_less. A failure and no names when the folder
    // cannot be opened. Nothing is cached between calls.
    virtual FolderListing list_folder(const std::string& folder, const std::string& pattern) = 0;
};

// The one case-insensitive ordering: bytes compared after folding ASCII A-Z to
// a-z; other bytes compare by value. Used wherever names are sorted.
bool names_less(const std::string& a, const std::string& b);

// Pattern match without regard to ASCII letter case.
bool matches_pattern(const std::string& name, const std::string& pattern);

} // namespace varnwick
