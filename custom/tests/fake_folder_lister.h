#pragma once
// A folder lister over a table of folders, for cases that real folders make
// slow (tens of thousands of files) and for recording which folders were asked.
#include "custom/folder_lister.h"

#include <map>

namespace varnwick::testing {

class FakeFolderLister final : public FolderLister {
public:
    // Names are given in listing order. Folders in neither table are not there.
    std::map<std::string, std::vector<std::string>> folders;
    // Folders that are there but cannot be listed, with the reason.
    std::map<std::string, std::string> unreadable;
    std::vector<std::string> asked;

    FolderListing list_folder(const std::string& folder, const std::string&) override {
        asked.push_back(folder);
        FolderListing listing;
        if (const auto found = folders.find(folder); found != folders.end()) {
            listing.names = found->second;
        } else if (const auto denied = unreadable.find(folder); denied != unreadable.end()) {
            listing.failure = FolderFailure{folder, denied->second};
        } else {
            listing.failure = FolderFailure{folder, "No such file or directory"};
            listing.no_such_folder = true;
        }
        return listing;
    }
};

// `count` distinct names "t00000.dds", "t00001.dds", ... in ascending order.
inline std::vector<std::string> numbered_names(std::size_t count, const std::string& extension) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string digits = std::to_string(i);
        std::string name = "t";
        name.append(5 - digits.size(), '0');
        names.push_back(name + digits + extension);
    }
    return names;
}

} // namespace varnwick::testing
