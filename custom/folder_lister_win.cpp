#include "custom/folder_lister_win.h"

#include "win32/handles_win.h"

#include <algorithm>

namespace varnwick {
namespace {

bool is_listed_file(const WIN32_FIND_DATAA& found) {
    constexpr DWORD left_out =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & left_out) == 0;
}

} // namespace

std::optional<std::vector<std::string>> WinFolderLister::list_folder(const std::string& folder,
                                                                     const std::string& pattern) {
    // Every entry is fetched and matched here rather than handing the pattern
    // to FindFirstFileA, which also matches 8.3 short names ("*.dds" would
    // list "x.ddsx" through its short name "X~1.DDS").
    WIN32_FIND_DATAA found{};
    const std::string query = folder + "\\*";
    const HANDLE first = FindFirstFileA(query.c_str(), &found);
    if (first == INVALID_HANDLE_VALUE) {
        // An empty drive root has no "." entry; any other failure means the
        // folder cannot be opened.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) {
            return std::vector<std::string>{};
        }
        return std::nullopt;
    }
    const win::FindHandle search(first);

    std::vector<std::string> names;
    do {
        if (is_listed_file(found) && matches_pattern(found.cFileName, pattern)) {
            names.emplace_back(found.cFileName);
        }
    } while (FindNextFileA(search.get(), &found));

    std::stable_sort(names.begin(), names.end(), names_less);
    return names;
}

} // namespace varnwick
