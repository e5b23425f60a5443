#pragma once
// Paths handed to the drivers from the Linux side, as a Windows program under
// Wine spells them: a Linux path becomes a Z: path; a Windows one is kept.
#include <algorithm>
#include <string>

namespace varnwick::e2e {

inline std::string windows_path(std::string path) {
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

} // namespace varnwick::e2e
