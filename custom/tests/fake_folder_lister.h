#pragma once
// A folder lister over a table of folders, for cases that real folders make
// slow (tens of thousands of files) and for recording which folders were asked.
#include "custom/folder_lister.h"

#include <map>

namespace varnwick::testing {

class FakeFolderLister final : public FolderLister {
public:
    // Folders not in the table cannot be opened. Names are given in listing order.
    std::map<std::string, std::vector<std::string>> folders;
    std::vector<std::string> asked;

    std::optional<std::vector<std::string>> list_folder(const std::string& folder,
                                                        const std::string&) override {
        asked.push_back(folder);
        const auto found = folders.find(folder);
        if (found == folders.end()) {
            return std::nullopt;
        }
        return found->second;
    }
};

// `count` distinct names "t00000.dds", "t00001.dds", ... in ascending order.
inline std::vector<std::string> numbered_names(std::size_t count, const std::string& extension) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string digits = std::to_string(i);
        names.push_back("t" + std::string(5 - digits.size(), '0') + digits + extension);
    }
    return names;
}

} // namespace varnwick::testing
