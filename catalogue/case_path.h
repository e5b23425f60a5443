#pragma once
// Windows paths ignore letter case and a Linux file system does not: a fixed
// path below a folder is followed there part by part as Wine and Proton do: a
// name that stands exactly as written is taken; without one, a name that
// differs only in ASCII letter case. Two such names with no exact one are
// reported, never guessed between.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnwick {

struct CaseResolution {
    std::optional<std::filesystem::path> path; // as it stands on disk
    std::string ambiguity;                     // "…/Maps and …/maps", when a part matched twice

    bool found() const { return path.has_value(); }
};

// Empty parts and "." are passed over. `base` itself is taken as it stands.
CaseResolution resolve_without_case(const std::filesystem::path& base,
                                    const std::vector<std::string>& parts);

// `parts` below `base`, each in its letter case on disk as far as they are
// there (and not ambiguous), the rest as written: where a folder would be.
std::filesystem::path as_far_as_there(const std::filesystem::path& base,
                                      const std::vector<std::string>& parts);

// The parts of a Windows path below its drive or root: split at backslashes
// and slashes, empty parts dropped.
std::vector<std::string> path_parts(std::string_view windows_path);

// The parts as Windows resolves a full path before it looks at the disk: "."
// dropped, ".." taking away the part before it (none above the root), so that
// "\Games\cwd\..\DXIW" is "\Games\DXIW" whether "cwd" exists or not.
std::vector<std::string> normal_path_parts(std::string_view windows_path);

} // namespace varnwick
