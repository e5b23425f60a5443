#include "custom/folder_lister_win.h"

#include "win32/handles_win.h"

#include <algorithm>
#include <string>

namespace varnwick {
namespace {

bool is_listed_file(const WIN32_FIND_DATAA& found) {
    constexpr DWORD left_out =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & left_out) == 0;
}

// The system's words for an error code, without the line break it ends with.
std::string system_reason(DWORD error) {
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
        reason.pop_back();
    }
    return reason.empty() ? "error " + std::to_string(error) : reason;
}

} // namespace

FolderListing WinFolderLister::list_folder(const std::string& folder, const std::string& pattern) {
    // Every entry is fetched and matched here rather than handing the pattern
    // to FindFirstFileA, which also matches 8.3 short names ("*.dds" would
    // list "x.ddsx" through its short name "X~1.DDS").
    WIN32_FIND_DATAA found{};
    const std::string query = folder + "\\*";
    const HANDLE first = FindFirstFileA(query.c_str(), &found);
    FolderListing listing;
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty drive root has no "." entry, so nothing matches "*".
        if (error == ERROR_FILE_NOT_FOUND) {
            return listing;
        }
        // Only a path that leads nowhere means that the folder is not there;
        // any other failure (a path too long for this call, a denied access)
        // is a folder that exists but cannot be listed.
        listing.no_such_folder = error == ERROR_PATH_NOT_FOUND;
        listing.failure = FolderFailure{folder, system_reason(error)};
        return listing;
    }
    const win::FindHandle search(first);

    do {
        if (is_listed_file(found) && matches_pattern(found.cFileName, pattern)) {
            listing.names.emplace_back(found.cFileName);
        }
    } while (FindNextFileA(search.get(), &found));

    std::stable_sort(listing.names.begin(), listing.names.end(), names_less);
    return listing;
}

} // namespace varnwick
