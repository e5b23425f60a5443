/*
 * Turns the text of a Windows path into a list of parts and walks such a list down the real disk.
 * The walk asks the disk at each step, and a failed file system query counts as a missing name.
 * as_far_as_there hands resolve_without_case one part at a time, so it still holds the place
 * reached when a part fails.
 */
#include "catalogue/case_path.h"

#include "catalogue/ascii_case.h"

#include <algorithm>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

CaseResolution resolve_without_case(const fs::path& base, const std::vector<std::string>& parts) {
    CaseResolution resolution;
    fs::path at = base;
    for (const auto& part : parts) {
        if (part.empty() || part == ".") {
            continue;
        }
        // As Wine does: the name as written wins; case is ignored only without it.
        std::error_code error;
        // symlink_status does not follow the link, so a dangling link also counts as a name that
        // is there.
        if (fs::exists(fs::symlink_status(at / part, error))) {
            at /= part;
            continue;
        }
        std::vector<fs::path> matches;
        // A place that cannot be listed sets error and gives no entries, so the part counts as
        // missing.
        for (fs::directory_iterator it(at, error), end; !error && it != end; it.increment(error)) {
            if (equal_ignoring_ascii_case(it->path().filename().string(), part)) {
                matches.push_back(it->path());
            }
        }
        if (matches.empty()) {
            return resolution;
        }
        if (matches.size() > 1) {
            // Listing order is unspecified; sorting names the same pair each time.
            std::sort(matches.begin(), matches.end());
            resolution.ambiguity = matches[0].string() + " and " + matches[1].string();
            return resolution;
        }
        at = matches.front();
    }
    resolution.path = at;
    return resolution;
}

fs::path as_far_as_there(const fs::path& base, const std::vector<std::string>& parts) {
    fs::path at = base;
    bool there = true;
    for (const auto& part : parts) {
        if (there) {
            const CaseResolution found = resolve_without_case(at, {part});
            there = found.found();
            at = there ? *found.path : at / part;
        } else {
            at /= part;
        }
    }
    return at;
}

std::vector<std::string> path_parts(std::string_view windows_path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : windows_path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) {
                parts.push_back(std::move(part));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // part.
                part.clear();
            }
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<std::string> normal_path_parts(std::string_view windows_path) {
    std::vector<std::string> parts;
    for (auto& part : path_parts(windows_path)) {
        if (part == "..") {
            // With nothing left to take away, ".." is dropped: "a/../../b" gives just "b".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (part != ".") {
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

} // namespace varnwick
