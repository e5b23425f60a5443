#include "custom/portable_folder_lister.h"

#include <algorithm>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

namespace {
// The program's folder texts use backslashes; elsewhere they must become
// separators so that game_root + "\Content\..." names a real folder.
fs::path folder_path(std::string folder) {
#ifndef _WIN32
    std::replace(folder.begin(), folder.end(), '\\', '/');
#endif
    return fs::path(folder);
}
} // namespace

FolderListing list_files_exactly(const fs::path& folder, const std::string& folder_text,
                                 const std::string& pattern) {
    FolderListing listing;
    const auto fail = [&](const std::error_code& ec) {
        listing.names.clear();
        // Nothing by that name, or a file where a folder should be.
        listing.no_such_folder =
            ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
        listing.failure = FolderFailure{folder_text, ec.message()};
        return listing;
    };
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return fail(ec);
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return fail(ec);
        }
        std::string name = it->path().filename().string();
        std::error_code type_ec;
        if (name.starts_with('.') || !it->is_regular_file(type_ec) ||
            !matches_pattern(name, pattern)) {
            continue;
        }
        listing.names.push_back(std::move(name));
    }
    if (ec) {
        return fail(ec);
    }
    return listing;
}

void sort_listed_names(std::vector<std::string>& names) {
    // Names equal without regard to case (possible on Linux) get a fixed order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return names_less(a, b) || (!names_less(b, a) && a < b);
    });
}

FolderListing PortableFolderLister::list_folder(const std::string& folder,
                                                const std::string& pattern) {
    FolderListing listing = list_files_exactly(folder_path(folder), folder, pattern);
    sort_listed_names(listing.names);
    return listing;
}

} // namespace varnwick
